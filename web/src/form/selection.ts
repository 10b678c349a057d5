import type { ViewValue } from '../settings/types';

// Which of the shown options a list shows selected for a field's value: the one with that
// value, or none (-1) when no shown option has it.
export function selectedIndex(value: ViewValue, shownValues: readonly string[]): number {
  return typeof value === 'string' ? shownValues.indexOf(value) : -1;
}
