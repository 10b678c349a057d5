import type { RuleName } from '../settings/types';

// The vocabulary in which every section is written: a section is a title plus tables of
// these items; the generic blocks in ./blocks turn them into controls bound to the record.

// A visibility test of the current record; it is re-run whenever a field it reads changes.
export type Condition = () => boolean;

// Where a help text sits: on the whole pair, on the label alone, or on both.
export type TooltipPlacement = 'pair' | 'label' | 'pair-and-label';

export interface OptionSpec {
  id: string; // the option identifier, also the radio button's element id
  label: string; // may hold <sub>…</sub> markers
  tooltip?: string;
  when?: Condition;
  beside?: SelectorSpec; // a chip selector standing inside the option, after its label
}

export interface OptionGroupSpec {
  kind: 'options';
  name: string; // radio group name
  field: string;
  rule: RuleName;
  clears: boolean; // clicking the checked option calls the rule with null
  tooltipOn?: TooltipPlacement; // default 'pair'
  when?: Condition;
  options: readonly OptionSpec[];
}

export interface SelectorOption {
  value: string;
  label: string;
  when?: Condition;
}

export interface SelectorSpec {
  kind: 'selector';
  id: string;
  field: string;
  rule: RuleName;
  label?: string; // "Board selector:" lines carry a label; chip selectors do not
  tooltip?: string;
  ownLine?: boolean; // a full-width line at the end of the option row
  options: readonly SelectorOption[];
}

export interface CheckboxSpec {
  kind: 'checkbox';
  id: string;
  field: string;
  rule: RuleName;
  label: string;
  tooltip?: string;
  tooltipOn?: TooltipPlacement;
  when?: Condition;
}

export interface TextFieldSpec {
  kind: 'text';
  id: string;
  field: string;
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
  field: string;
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
}
