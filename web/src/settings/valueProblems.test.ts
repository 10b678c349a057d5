import { beforeAll, describe, expect, it } from 'vitest';
import type { Core } from './core';
import { loadCoreForTests } from './coreForTests.testutil';
import { valueCheckTable as table } from './valueCheckCases.testutil';

// The core's value check as the page asks for it: the table of verdicts that the core and the
// assistant server hold to, each problem with its field, value, reason and what the field takes.

let core: Core;
let defaults: Record<string, unknown>;
beforeAll(async () => {
  core = await loadCoreForTests();
  defaults = Object.fromEntries(core.schema().map((field) => [field.name, field.default]));
});

describe('valueProblems', () => {
  it.each(table.cases)('$field "$value" on $board: compiles $compiles', ({ setup, field, value, board, compiles, reason }) => {
    expect(core.importText(JSON.stringify({ ...defaults, ...table.setups[setup], [field]: value })).status).toBe('imported');
    const problems = core.valueProblems(board);
    if (compiles) {
      expect(problems).toEqual([]);
      return;
    }
    expect(problems).toEqual([{ field, value, reason: reason ?? expect.any(String), expected: expect.any(String) }]);
  });

  it('refuses a board the core does not know', () => {
    expect(() => core.valueProblems('teensy')).toThrow(/unknown board/);
  });
});
