import type { BooleanFieldName, ChoiceFieldName, FieldName, PredicateName, ViewValue } from '../../settings/types';

// What a condition may ask of a record: a field's view value and a predicate of the core.
// The page reads its reactive record through one, so a view tracks exactly what it asks;
// other clients read any record they hold.
export interface RecordReader {
  field(name: FieldName): ViewValue;
  predicate(name: PredicateName): boolean;
}

// A visibility condition of the form's tables, as plain data that any client can evaluate.
export type Condition =
  | { readonly op: 'is'; readonly predicate: PredicateName }
  | { readonly op: 'fieldIs'; readonly field: ChoiceFieldName; readonly values: readonly string[] }
  | { readonly op: 'fieldNot'; readonly field: ChoiceFieldName; readonly value: string }
  // Neither null nor the empty text (an imported odd value counts as set).
  | { readonly op: 'isSet'; readonly field: FieldName }
  | { readonly op: 'isTrue'; readonly field: BooleanFieldName }
  | { readonly op: 'anyOf'; readonly of: readonly Condition[] }
  | { readonly op: 'allOf'; readonly of: readonly Condition[] }
  | { readonly op: 'not'; readonly of: Condition };

type Evaluators = { readonly [Op in Condition['op']]: (c: Extract<Condition, { op: Op }>, read: RecordReader) => boolean };

const evaluators: Evaluators = {
  is: (c, read) => read.predicate(c.predicate),
  fieldIs: (c, read) => {
    const value = read.field(c.field);
    return typeof value === 'string' && c.values.includes(value);
  },
  fieldNot: (c, read) => read.field(c.field) !== c.value,
  isSet: (c, read) => {
    const value = read.field(c.field);
    return value !== null && value !== '';
  },
  isTrue: (c, read) => read.field(c.field) === true,
  anyOf: (c, read) => c.of.some((each) => holds(each, read)),
  allOf: (c, read) => c.of.every((each) => holds(each, read)),
  not: (c, read) => !holds(c.of, read),
};

// Whether a condition holds for the record; no condition always holds.
export function holds(condition: Condition | undefined, read: RecordReader): boolean {
  if (condition === undefined) return true;
  const evaluate = evaluators[condition.op] as (c: Condition, read: RecordReader) => boolean;
  return evaluate(condition, read);
}
