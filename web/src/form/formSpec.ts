import type { BooleanFieldName, BooleanRuleName, ChoiceFieldName, ChoiceRuleName, OptionId, TextFieldName } from '../settings/types';
import type { Condition } from './model/condition';

export type { Condition };

// The vocabulary in which every section is written: a section is a title plus tables of
// these items; the generic blocks in ./blocks turn them into controls bound to the record.
// The tables are plain data (conditions included), read by the page and by ./model alike.
// Field, rule and option names are typed by the core's tables.

// Where a help text sits: on the whole pair, on the label alone, or on both.
export type TooltipPlacement = 'pair' | 'label' | 'pair-and-label';

export interface OptionSpec<Id extends string = string> {
  id: Id; // the option identifier, also the radio button's element id
  label: string; // may hold <sub>…</sub> markers
  tooltip?: string;
  when?: Condition;
  beside?: SelectorSpec; // a chip selector standing inside the option, after its label
}

interface OptionGroupOf<F extends ChoiceFieldName> {
  kind: 'options';
  name: string; // radio group name
  // What the group asks, for clients other than the page (which shows the section title);
  // in round brackets when a choice is optional, as for a field.
  label: string;
  field: F;
  rule: ChoiceRuleName;
  clears: boolean; // clicking the checked option calls the rule with null
  tooltipOn?: TooltipPlacement; // default 'pair'
  when?: Condition;
  options: readonly OptionSpec<OptionId<F>>[];
}
// One member per choice field, so each option id is checked against its field's identifiers.
export type OptionGroupSpec = { [F in ChoiceFieldName]: OptionGroupOf<F> }[ChoiceFieldName];

export interface SelectorOption<Value extends string = string> {
  value: Value;
  label: string;
  when?: Condition;
}

interface SelectorOf<F extends ChoiceFieldName> {
  kind: 'selector';
  id: string;
  field: F;
  rule: ChoiceRuleName;
  label?: string; // "Board selector:" lines carry a label; chip selectors do not
  tooltip?: string;
  ownLine?: boolean; // a full-width line at the end of the option row
  options: readonly SelectorOption<OptionId<F>>[];
}
export type SelectorSpec = { [F in ChoiceFieldName]: SelectorOf<F> }[ChoiceFieldName];

export interface CheckboxSpec {
  kind: 'checkbox';
  id: string;
  field: BooleanFieldName;
  rule: BooleanRuleName;
  label: string;
  tooltip?: string;
  tooltipOn?: TooltipPlacement;
  when?: Condition;
}

export interface TextFieldSpec {
  kind: 'text';
  id: string;
  field: TextFieldName;
  label: string; // ends with a colon; optional ones in round brackets
  tooltip?: string;
  // false: label and field stand loose, each carrying the tooltip, instead of as one pair.
  pair?: boolean;
  width?: string;
  when?: Condition;
}

// A drop-down list that writes its entry's value into a text field directly, with no rule.
export interface ListFieldSpec {
  kind: 'list';
  id: string;
  field: TextFieldName;
  label: string;
  tooltip?: string;
  entries: readonly { text: string; value: string }[];
  when?: Condition;
}

export interface NoteSpec {
  kind: 'note';
  text: string;
  class?: string;
  when?: Condition;
}

export interface PictureSpec {
  kind: 'picture';
  src: string; // below images/
  alt: string;
  height: number; // nominal; a card lets the picture shrink to its width instead
  when?: Condition;
}

// A nested run of items shown together, for a sub-row of options or a block of lines.
export interface GroupSpec {
  kind: 'group';
  class?: string;
  when?: Condition;
  items: readonly FormItem[];
}

export type FormItem = OptionGroupSpec | SelectorSpec | CheckboxSpec | TextFieldSpec | ListFieldSpec | NoteSpec | PictureSpec | GroupSpec;

export interface LineSpec {
  space?: boolean; // keeps a 3 px gap below the line
  when?: Condition;
  items: readonly FormItem[];
}

export interface BlockSpec {
  when?: Condition;
  lines: readonly LineSpec[];
  after?: readonly FormItem[]; // pictures and notes below the lines
}

export interface SectionTitleSpec {
  text: string;
  docsPath?: string; // no path: a plain heading without link or icon
  linkEnclosesHeading?: boolean; // the link wraps the whole heading instead of its content
}

export interface SectionSpec {
  key: string;
  title: SectionTitleSpec;
  optionRow?: readonly FormItem[];
  settings?: readonly BlockSpec[];
  // Every value of the section is optional although no label is in round brackets.
  optionalFields?: boolean;
}
