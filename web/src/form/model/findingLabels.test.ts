import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import type { FieldName } from '../../settings/types';
import { formControls, withoutColon } from '.';

// The board checks' sentences start with a field's label. The core cannot read the form's
// tables, so it keeps the labels it names in a table of its own; this ties each to the form's
// label of that field (without the colon and the round brackets of an optional field).
const checksSource = join(dirname(fileURLToPath(import.meta.url)), '../../../../core/src/board_checks.cpp');

function coreLabels(): [FieldName, string][] {
  const table = /constexpr Label kLabels\[\] = \{([\s\S]*?)\n\};/.exec(readFileSync(checksSource, 'utf8'))?.[1] ?? '';
  return [...table.matchAll(/\{Field::(\w+), "([^"]*)"\}/g)].map((m) => [m[1] as FieldName, m[2]!]);
}

describe('the labels the board checks name', () => {
  const labels = coreLabels();

  it('are read from the core', () => {
    expect(labels.length).toBeGreaterThan(40);
  });

  it.each(labels)('%s is "%s" in the form', (field, label) => {
    const controls = formControls.filter((c) => c.field === field);
    expect(controls.length).toBeGreaterThan(0);
    for (const control of controls) expect(withoutColon(control.label).replace(/^\((.*)\)$/, '$1')).toBe(label);
  });
});
