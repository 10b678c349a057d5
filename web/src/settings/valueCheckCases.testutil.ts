import { readFileSync } from 'node:fs';

// The value check's table of verdicts (core/tests/fixtures/value_check_cases.json), which the
// core's, the page's and the assistant server's tests all hold to.
export interface ValueCheckCase {
  setup: string;
  field: string;
  value: string;
  board?: string;
  compiles: boolean;
  reason?: string;
}

export interface ValueCheckTable {
  setups: Record<string, Record<string, unknown>>;
  cases: ValueCheckCase[];
}

export const valueCheckTable = JSON.parse(
  readFileSync(new URL('../../../core/tests/fixtures/value_check_cases.json', import.meta.url), 'utf8'),
) as ValueCheckTable;
