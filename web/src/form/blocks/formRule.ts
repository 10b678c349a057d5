import { untrack } from 'solid-js';
import { currentSettings, runRule } from '../../settings/currentSettings';
import { fieldNames, type FieldName, type RuleName, type ViewValue } from '../../settings/types';
import { offerUndo } from '../../shell/undo/undoOffer';

// A rule called by a control of the form. When it reset other values besides the control's
// own field (the motor type resets them all), the page offers the way back.
export function runFormRule(rule: RuleName, arg: ViewValue, ownField: FieldName): void {
  const record = currentSettings();
  const before = untrack(() => ({ ...record }));
  runRule(rule, arg);
  const lost = untrack(() => fieldNames.filter((name) => name !== ownField && before[name] !== record[name]).length);
  if (lost > 0) offerUndo(lost);
}
