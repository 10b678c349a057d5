import { moveChoice, runRule } from '../../settings/currentSettings';
import type { FieldName, RuleName, ViewValue } from '../../settings/types';
import { offerUndo, withdrawUndoOffer } from '../../shell/undo/undoOffer';

const others = (fields: readonly FieldName[], ownField: FieldName): number => fields.filter((name) => name !== ownField).length;

// A rule called by a control of the form. When it reset other values besides the control's
// own field (the motor type resets them all), the page offers the way back.
export function runFormRule(rule: RuleName, arg: ViewValue, ownField: FieldName): void {
  const lost = others(runRule(rule, arg), ownField);
  if (lost > 0) offerUndo(lost);
}

// The same for one move of a run through an option group by arrow keys: the run is one undo
// step, so the offer names what the run as a whole reset, and none stands once it reset nothing.
export function moveFormChoice(rule: RuleName, arg: ViewValue, ownField: FieldName): void {
  const lost = others(moveChoice(rule, arg).run, ownField);
  if (lost > 0) offerUndo(lost);
  else withdrawUndoOffer();
}
