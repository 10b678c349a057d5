// What the server needs of the form: its controls with labels, help texts and the required
// flag, which of them the form shows for a record, and the identifiers each choice offers.
// (Interim: wired to the shared form model once it is on main.)
import type { PredicateName, ViewValue } from '../../web/src/settings/types';
type FieldName = string;

export interface FormOption {
  id: string;
  label: string;
}

export interface FormControl {
  field: string;
  control: 'text' | 'options' | 'selector' | 'checkbox' | 'list';
  label: string;
  help?: string;
  required: boolean;
  options?: readonly FormOption[];
}

export interface RecordReader {
  field(name: FieldName): ViewValue;
  predicate(name: PredicateName): boolean;
}

export interface FormModel {
  formControls: readonly FormControl[];
  shownControls(read: RecordReader): readonly FormControl[];
  choiceOptions(field: string): readonly FormOption[];
}

export const formModel: FormModel = {
  formControls: [],
  shownControls: () => [],
  choiceOptions: () => [],
};
