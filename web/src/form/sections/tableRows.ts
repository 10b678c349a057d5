import type { TextFieldName } from '../../settings/types';
import type { Condition, TextFieldSpec } from '../formSpec';

// One row of a field table, its arguments in the order of the table's columns: element id,
// label, tooltip, Settings field, and when it is shown if not always.
export function textField(id: string, label: string, tooltip: string, field: TextFieldName, when?: Condition): TextFieldSpec {
  return when ? { kind: 'text', id, field, label, tooltip, when } : { kind: 'text', id, field, label, tooltip };
}
