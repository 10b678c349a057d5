import type { ViewValue } from '../settings/types';

// What a click on an option passes to its group's rule: the option, or null when the option
// is already the choice and the group lets a second click clear it.
export function nextChoice(current: ViewValue, clicked: string, clears: boolean): string | null {
  return clears && current === clicked ? null : clicked;
}
