import { describe, expect, it } from 'vitest';
import { formControls, type FieldName, type FormControlInfo } from '../../form/model';
import type { ProjectFinding } from '../../settings/types';
import { findingRows } from './findingRows';

const control = (field: FieldName): FormControlInfo => {
  const found = formControls.find((c) => c.field === field);
  if (!found) throw new Error(`no control for ${field}`);
  return found;
};

// The pins of a 3-PWM driver shown, the driver board's selector too; the encoder's pins not.
const shown = [control('driverBoard'), control('pwmA'), control('pwmB'), control('pwmC')];

describe('findings as the dialog shows them', () => {
  // prettier-ignore
  it.each<[string, ProjectFinding, FieldName | null, string, string]>([
    ['the label the sentence starts with is the link',
      { field: 'pwmC', text: 'PWM pin phase C "4": the Arduino UNO has no PWM on pin 4; use 3, 5, 6, 9, 10 or 11.' },
      'pwmC', 'PWM pin phase C', ' "4": the Arduino UNO has no PWM on pin 4; use 3, 5, 6, 9, 10 or 11.'],
    ['a selector is linked by its label too',
      { field: 'driverBoard', text: 'Board selector "B-G431B-ESC1": its pins are not the UNO\'s; choose the ESC1 as the board.' },
      'driverBoard', 'Board selector', ' "B-G431B-ESC1": its pins are not the UNO\'s; choose the ESC1 as the board.'],
    ['a sentence that does not start with the label is linked whole',
      { field: 'pwmA', text: 'Pin "9" is both PWM pin phase A and PWM pin phase B; give each its own pin.' },
      'pwmA', 'Pin "9" is both PWM pin phase A and PWM pin phase B; give each its own pin.', ''],
    ['a field the form does not show has no link',
      { field: 'encA', text: 'Channel A pin "7": the Arduino UNO has no external interrupt on pin 7; use 2 or 3.' },
      null, '', 'Channel A pin "7": the Arduino UNO has no external interrupt on pin 7; use 2 or 3.'],
    ['a finding about the whole set-up has no link',
      { field: null, text: 'Current sensing does not fit the Arduino UNO\'s flash; choose a larger board.' },
      null, '', 'Current sensing does not fit the Arduino UNO\'s flash; choose a larger board.'],
  ])('%s', (_name, finding, field, link, rest) => {
    const [row] = findingRows([finding], shown);
    expect({ field: row?.control?.field ?? null, link: row?.link, rest: row?.rest }).toEqual({ field, link, rest });
    expect(`${row?.link}${row?.rest}`).toBe(finding.text);
  });

  it("keeps the core's order, one row per finding, two on the same field included", () => {
    const findings: ProjectFinding[] = [
      { field: 'pwmB', text: 'PWM pin phase B "9": also PWM pin phase A; give each its own pin.' },
      { field: null, text: 'The set-up does not fit.' },
      { field: 'pwmB', text: 'PWM pin phase B "9": no timer left on the board.' },
    ];
    expect(findingRows(findings, shown).map((row) => [row.control?.field ?? null, row.link])).toEqual([
      ['pwmB', 'PWM pin phase B'],
      [null, ''],
      ['pwmB', 'PWM pin phase B'],
    ]);
  });
});
