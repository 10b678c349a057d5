// The form's own tables, as the shared form model gives them to clients other than the page:
// its controls with labels, help texts and required-ness, the conditions under which each
// shows, the controls it shows for a record and those of them still missing, and the
// identifiers of every choice field (the core's table), here with the form's labels.
import {
  choiceOptions,
  formControlEntries,
  formControls,
  missingControls,
  requiredControlIds,
  shownControls,
  withoutColon,
  type ChoiceFieldName,
  type FieldName,
} from '../../web/src/form/model';

export { formControlEntries, formControls, missingControls, requiredControlIds, shownControls, withoutColon };
export type { Condition, ControlEntry, FormControlInfo, PredicateName, RecordReader } from '../../web/src/form/model';

export interface ChoiceOption {
  id: string;
  label: string;
}

function isChoiceField(field: FieldName): field is ChoiceFieldName {
  return field in choiceOptions;
}

// The identifiers a choice field takes, each with the label of the form's first control that
// offers it (the identifier itself where none does).
export function choiceOptionsOf(field: FieldName): readonly ChoiceOption[] {
  if (!isChoiceField(field)) return [];
  const offered = formControls.filter((control) => control.field === field).flatMap((control) => control.options ?? []);
  return choiceOptions[field].map((id: string) => ({ id, label: offered.find((option) => option.id === id)?.label ?? id }));
}
