import { readFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';
import { missingControls, shownControls, type RecordReader } from '../form/model';
import type { Core } from '../settings/core';
import { loadCoreForTests } from '../settings/coreForTests.testutil';
import type { FieldName, FieldSchema } from '../settings/types';
import { statusProblems, statusSummary, statusText, type StatusParts } from './statusLine';

let core: Core;
let schema: FieldSchema[];
let defaults: Record<string, unknown>;
beforeAll(async () => {
  core = await loadCoreForTests();
  schema = core.schema();
  defaults = Object.fromEntries(schema.map((field) => [field.name, field.default]));
});

// The status of a record imported over the defaults, as the page reads it from the core.
function statusOf(settings: Record<string, unknown>): StatusParts {
  expect(core.importText(JSON.stringify({ ...defaults, ...settings })).status).toBe('imported');
  const values = core.values();
  const predicates = core.predicates();
  const read: RecordReader = { field: (name) => values[name] ?? null, predicate: (name) => predicates[name] ?? false };
  return { missing: missingControls(read), problems: statusProblems(core.valueProblems(), shownControls(read)) };
}

const bldc = {
  motorType: 'bldc',
  polePairs: '7',
  driverBoard: 'other',
  pwmDriverType: '3pwm',
  pwmA: '9',
  pwmB: '10',
  pwmC: '11',
  sensorType: 'nones',
};
const inline = { ...bldc, currentSenseType: 'inline', shuntI: '0.01', gainI: '50', currentAI: 'A0', currentBI: 'A2' };

describe('the status line', () => {
  // prettier-ignore
  it.each<[string, Record<string, unknown>, string, string]>([
    ['a complete set-up', bldc, 'All required settings are filled.', 'All required settings are filled.'],
    ['blank pole pairs', { ...bldc, polePairs: ' ' }, 'Missing: Pole pairs', '1 setting missing'],
    ['a tab for phase C', { ...bldc, pwmC: '\t' }, 'Missing: PWM pin phase C', '1 setting missing'],
    ['a blank AS5147 chip select', { ...bldc, sensorType: 'spi', spiSensorType: 'as5147', csAs5147: ' ' }, 'Missing: Chip select pin', '1 setting missing'],
    ['two values that do not compile', { ...bldc, polePairs: 'seven', pwmA: '9 10' },
      'All required settings are filled, but 2 values will not compile: Pole pairs ("seven" is not a number), PWM pin phase A ("9 10" is not one pin).',
      '2 values will not compile'],
    ['a decimal comma, a unit and a pin that closes the call', { ...inline, shuntI: '0,01', voltageLimit: '6V', currentAI: 'A0);' },
      'All required settings are filled, but 3 values will not compile: Voltage limit ("6V" is not a number), Shunt resistance ("0,01" is not a number), ADC pin phase A ("A0);" is not one pin).',
      '3 values will not compile'],
    ['a word for the gain, with a pin missing', { ...inline, gainI: 'fifty', currentBI: '' },
      'Missing: ADC pin phase B. 1 value will not compile: Gain ("fifty" is not a number).', '1 setting missing, 1 value will not compile'],
    ['values that compile', { ...inline, gainI: '-64.0f/7.0f', zeroElectricOffset: '_PI_2', voltageLimit: ' 6 ', pwmA: 'D9' },
      'All required settings are filled.', 'All required settings are filled.'],
  ])('%s', (_name, settings, line, summary) => {
    const parts = statusOf(settings);
    expect(statusText(parts)).toBe(line);
    expect(statusSummary(parts)).toBe(summary);
  });
});

// The compile check's complete configurations: each says it is filled; with any shown required
// text blanked it names that field as missing, and with any value it writes as code replaced by
// one that cannot compile there it names that value, never "filled".
describe('the compile sweep configurations', () => {
  const { cases } = JSON.parse(readFileSync(new URL('../../../core/tests/sketch_compile/cases.json', import.meta.url), 'utf8')) as {
    cases: { name: string; settings: Record<string, unknown> }[];
  };
  const broken: Record<string, string> = { number: 'seven', pin: '9 10', character: ';', 'monitor-flags': '_MON_NONE', enumerator: 'CW' };

  it.each(cases)('$name', ({ settings }) => {
    expect(statusText(statusOf(settings))).toBe('All required settings are filled.');
    for (const field of Object.keys(settings) as FieldName[]) {
      const kind = schema.find((f) => f.name === field);
      if (kind?.kind !== 'text' || typeof settings[field] !== 'string' || settings[field] === '') continue;
      const blanked = statusOf({ ...settings, [field]: ' \t' });
      const stillFilled = blanked.missing.length === 0 && blanked.problems.length === 0;
      // A blanked optional value is simply left out; a required one is missing.
      if (!stillFilled)
        expect(
          blanked.missing.map((c) => c.field),
          field,
        ).toContain(field);
      if (kind.argument === undefined) continue;
      const wrong = statusOf({ ...settings, [field]: broken[kind.argument] });
      expect(
        wrong.problems.map((p) => p.reason),
        `${field} = ${broken[kind.argument]}`,
      ).toHaveLength(1);
      expect(statusText(wrong)).not.toBe('All required settings are filled.');
    }
  });
});
