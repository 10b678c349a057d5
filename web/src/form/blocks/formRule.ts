import { runRule } from '../../settings/currentSettings';
import type { FieldName, RuleName, ViewValue } from '../../settings/types';
import { offerUndo } from '../../shell/undo/undoOffer';

// A rule called by a control of the form. When it reset other values besides the control's
// own field (the motor type resets them all), the page offers the way back.
export function runFormRule(rule: RuleName, arg: ViewValue, ownField: FieldName): void {
  const lost = runRule(rule, arg).filter((name) => name !== ownField).length;
  if (lost > 0) offerUndo(lost);
}
