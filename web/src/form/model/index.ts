// The form's tables for clients other than the page (the companion server, any future one):
// the controls with their labels, help texts and required-ness, the option identifiers of
// every choice field, and the controls the form shows for a record, evaluated with the very
// condition data the page evaluates. Pure: no Solid, DOM or WebAssembly, so Node can import
// and bundle it.
import { formSections } from '../sections';
import { controlEntries, missingOf, requiredIdsOf, shownControlsOf, type ControlEntry, type FormControlInfo } from './controls';
import type { RecordReader } from './condition';

export type {
  BooleanFieldName,
  ChoiceFieldName,
  FieldKind,
  FieldName,
  OptionId,
  PredicateName,
  RuleName,
  TextFieldName,
  ViewValue,
} from '../../settings/types';
export { choiceOptions, fieldKinds, fieldNames, predicateNames, ruleNames } from '../../settings/types';
export type { Condition, RecordReader } from './condition';
export { holds } from './condition';
export type { ControlEntry, ControlOption, FormControlInfo } from './controls';
export { inBrackets, isUnset, withoutColon } from './controls';

const entries = controlEntries(formSections);

// Each control with the conditions under which the form shows it and each of its options.
export const formControlEntries: readonly ControlEntry[] = entries;

// One entry per form control bound to a Settings field, in page order.
export const formControls: readonly FormControlInfo[] = entries.map((entry) => entry.info);

// The controls the form shows for the record.
export function shownControls(read: RecordReader): readonly FormControlInfo[] {
  return shownControlsOf(entries, read);
}

// The required settings the record leaves unset, among the controls it shows, in page order:
// what the page's status line lists and what the companion server asks for.
export function missingControls(read: RecordReader): readonly FormControlInfo[] {
  return missingOf(entries, read);
}

// The ids of the controls that are marked as required wherever they show.
export const requiredControlIds: ReadonlySet<string> = requiredIdsOf(entries);
