import { choiceOptions, fieldKindNames, fieldKinds, predicateNames, ruleKinds } from '../generated/coreTables';

// The names of fields, rules, predicates and options come from the core's tables, written
// into ../generated at build time, so a misspelt name fails the type check.
export { choiceOptions, fieldKinds, predicateNames, ruleKinds };

// A text field's view value is a string, a boolean field's a boolean, a choice field's the raw
// JSON value (normally an identifier or null; after an odd import anything, matching no option).
export type ViewValue = string | boolean | null | number | object;

export type FieldKind = (typeof fieldKindNames)[number];

export type FieldName = keyof typeof fieldKinds;
type FieldsOf<Kinds extends FieldKind> = { [F in FieldName]: (typeof fieldKinds)[F] extends Kinds ? F : never }[FieldName];
export type TextFieldName = FieldsOf<'text'>;
export type ChoiceFieldName = FieldsOf<'choice' | 'choice-or-null'>;
export type BooleanFieldName = FieldsOf<'boolean'>;
// The identifiers a choice field takes.
export type OptionId<F extends ChoiceFieldName> = (typeof choiceOptions)[F][number];

export const fieldNames = Object.keys(fieldKinds) as readonly FieldName[];
export const ruleNames = Object.keys(ruleKinds) as readonly RuleName[];

// What the motor library takes where the sketch writes a field's text as code.
export type ArgumentKind = 'number' | 'pin' | 'character' | 'monitor-flags' | 'enumerator';

export interface FieldSchema {
  name: FieldName;
  kind: FieldKind;
  default: ViewValue;
  // Only for a field the sketch writes as code (with what it takes, in words); `names` only
  // for monitor flags.
  argument?: ArgumentKind;
  expects?: string;
  names?: readonly string[];
}

export type Changes = Partial<Record<FieldName, ViewValue>>;

export type PredicateName = (typeof predicateNames)[number];
export type Predicates = Record<PredicateName, boolean>;

export type RuleName = keyof typeof ruleKinds;
type RulesOf<Kind> = { [R in RuleName]: (typeof ruleKinds)[R] extends Kind ? R : never }[RuleName];
// Rules of option groups and selectors (an identifier or null) and of check boxes (true/false).
export type ChoiceRuleName = RulesOf<'choice'>;
export type BooleanRuleName = RulesOf<'boolean'>;

// too-large: the file passes the settings-file limit; over-limit: the record would.
export type ImportStatus = 'imported' | 'not-json' | 'unrecognized' | 'too-large' | 'over-limit';

// What a write answers: the fields it changed with their new view values, the predicates when
// they may have moved, whether undo and redo are possible, and the new sketch when a field
// changed.
export interface WriteAnswer {
  changed: Changes;
  predicates?: Predicates;
  canUndo: boolean;
  canRedo: boolean;
  sketch?: string;
  // A text write that would take the record past the settings-file limit: nothing changed.
  refused?: string;
}

// A move through a choice also names every field that its whole run of moves has changed.
export interface MoveAnswer extends WriteAnswer {
  run: FieldName[];
}

export interface ImportOutcome extends WriteAnswer {
  status: ImportStatus;
  message: string;
}

// How an export is offered (the file's default name and media type), the largest file an
// import reads, with the message for a larger one, and the members an import requires.
export interface SettingsFileType {
  fileName: string;
  mediaType: string;
  maxBytes: number;
  tooLargeMessage: string;
  requiredMembers: FieldName[];
}

// What a project can be written for: the boards and kinds the core knows, the default name and
// the board the current record points to (null for none).
export interface ProjectOptions {
  boards: { id: string; name: string }[];
  kinds: { id: string; label: string }[];
  defaultName: string;
  // How the board's findings are headed in a list, and what stands there when there are none.
  checksHeading: string;
  noFindings: string;
  suggestedBoard: string | null;
}

// One finding for a project on a board: the field to change (null for the set-up as a whole)
// and one sentence that says why and what to do.
export interface ProjectFinding {
  field: FieldName | null;
  text: string;
}

// A value that the sketch writes as code and that would not compile there: the field, its
// value, a short reason ("\"seven\" is not a number") and what the field takes, in words.
export interface ValueProblem {
  field: FieldName;
  value: string;
  reason: string;
  expected: string;
}

export interface ProjectFile {
  path: string;
  text: string;
}

// A project of the current record: its folder's name and every file, each path starting with it.
export interface Project {
  name: string;
  files: ProjectFile[];
}
