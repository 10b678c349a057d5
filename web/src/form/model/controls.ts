import type { FieldName } from '../../settings/types';
import type { FormItem, OptionSpec, SectionSpec, SelectorOption, SelectorSpec } from '../formSpec';
import { labelParts } from '../labelText';
import { holds, type Condition, type RecordReader } from './condition';

// The form's controls read from its section tables, for clients other than the page: what
// each control is called, its help text, whether its value is required, its options, and
// which controls the form shows for a given record.

export interface ControlOption {
  id: string; // the option identifier (for a list, the text it writes)
  label: string;
  help?: string;
}

export interface FormControlInfo {
  field: FieldName;
  control: 'text' | 'options' | 'selector' | 'checkbox' | 'list';
  id: string; // the element id; for an option group its group name
  section: string; // the title of the section it stands in
  label: string; // as the form labels it, subscript markers removed
  help?: string;
  // A value the sketch needs: the label is not enclosed in round brackets.
  required: boolean;
  // What the form offers: every option of the table; in shownControls, the ones shown.
  options?: readonly ControlOption[];
}

export interface ControlEntry {
  info: FormControlInfo;
  // The conditions of every enclosing part, all of which must hold for the control to show.
  path: readonly Condition[];
  // Per option, its own condition (options and selectors only).
  optionWhens?: readonly (Condition | undefined)[];
}

export const plainLabel = (label: string): string =>
  labelParts(label)
    .map((part) => part.text)
    .join('');

// An optional field's whole label stands in round brackets, as in "(Phase resistance):";
// brackets inside a label, as in "Pulses per revolution (ppr = cpr / 4):", leave it required.
export function inBrackets(label: string): boolean {
  const text = label.trim().replace(/:$/, '');
  if (!text.startsWith('(') || !text.endsWith(')')) return false;
  let depth = 0;
  for (let at = 0; at < text.length; at += 1) {
    if (text[at] === '(') depth += 1;
    else if (text[at] === ')') {
      depth -= 1;
      // The first bracket closed before the end: "(a) b (c)" is not one enclosed label.
      if (depth === 0 && at < text.length - 1) return false;
    }
  }
  return depth === 0;
}

interface Place {
  section: SectionSpec;
  path: readonly Condition[];
}

function info(
  base: Pick<FormControlInfo, 'field' | 'control' | 'id'>,
  place: Place,
  label: string,
  help: string | undefined,
  options?: readonly ControlOption[],
): FormControlInfo {
  const plain = plainLabel(label);
  return {
    ...base,
    section: place.section.title.text,
    label: plain,
    ...(help === undefined ? {} : { help }),
    required: !place.section.optionalFields && !inBrackets(plain),
    ...(options === undefined ? {} : { options }),
  };
}

const optionOf = (option: OptionSpec): ControlOption => ({
  id: option.id,
  label: plainLabel(option.label),
  ...(option.tooltip === undefined ? {} : { help: option.tooltip }),
});

const within = (place: Place, when: Condition | undefined): Place =>
  when === undefined ? place : { section: place.section, path: [...place.path, when] };

// Walks the items as the page's blocks draw them (see ../blocks), collecting the bound ones.
function collect(items: readonly FormItem[], outer: Place, into: ControlEntry[]): void {
  for (const item of items) {
    const place = within(outer, 'when' in item ? item.when : undefined);
    const add = (info: FormControlInfo, optionWhens?: readonly (Condition | undefined)[]): void => {
      into.push({ info, path: place.path, ...(optionWhens ? { optionWhens } : {}) });
    };
    switch (item.kind) {
      case 'options': {
        const options = item.options as readonly OptionSpec[];
        add(
          info({ field: item.field, control: 'options', id: item.name }, place, item.label, undefined, options.map(optionOf)),
          options.map((option) => option.when),
        );
        // A chip selector stands inside its option, shows with it and is named by it.
        for (const option of options) {
          if (option.beside) into.push(selectorEntry(option.beside, within(place, option.when), option.label));
        }
        break;
      }
      case 'selector':
        into.push(selectorEntry(item, place, ''));
        break;
      case 'checkbox':
        add(info({ field: item.field, control: 'checkbox', id: item.id }, place, item.label, item.tooltip));
        break;
      case 'text':
        add(info({ field: item.field, control: 'text', id: item.id }, place, item.label, item.tooltip));
        break;
      case 'list': {
        const entries = item.entries.map((entry) => ({ id: entry.value, label: entry.text }));
        add(info({ field: item.field, control: 'list', id: item.id }, place, item.label, item.tooltip, entries));
        break;
      }
      case 'group':
        collect(item.items, place, into);
        break;
      case 'note':
      case 'picture':
        break;
      default:
        item satisfies never; // a new kind of item must say here whether it binds a field
    }
  }
}

function selectorEntry(spec: SelectorSpec, place: Place, labelOfOption: string): ControlEntry {
  const options = spec.options as readonly SelectorOption[];
  const offered = options.map((option) => ({ id: option.value, label: plainLabel(option.label) }));
  return {
    info: info({ field: spec.field, control: 'selector', id: spec.id }, place, spec.label ?? labelOfOption, spec.tooltip, offered),
    path: place.path,
    optionWhens: options.map((option) => option.when),
  };
}

export function controlEntries(sections: readonly SectionSpec[]): readonly ControlEntry[] {
  const entries: ControlEntry[] = [];
  for (const section of sections) {
    const top: Place = { section, path: [] };
    collect(section.optionRow ?? [], top, entries);
    for (const block of section.settings ?? []) {
      const inBlock = within(top, block.when);
      for (const line of block.lines) collect(line.items, within(inBlock, line.when), entries);
      collect(block.after ?? [], inBlock, entries);
    }
  }
  return entries;
}

// The controls shown for the record, in page order. An option group shows while one of its
// options does; a shown control lists only its shown options.
export function shownControlsOf(entries: readonly ControlEntry[], read: RecordReader): readonly FormControlInfo[] {
  const shown: FormControlInfo[] = [];
  for (const { info: control, path, optionWhens } of entries) {
    if (!path.every((condition) => holds(condition, read))) continue;
    if (!optionWhens || !control.options) {
      shown.push(control);
      continue;
    }
    const options = control.options.filter((_, i) => holds(optionWhens[i], read));
    if (control.control === 'options' && options.length === 0) continue;
    shown.push({ ...control, options });
  }
  return shown;
}

// A value the user has not given: no choice made, or a text that is empty once trim() takes
// its white space off, as the core's generator leaves it out (Settings::isSet).
export const isUnset = (value: unknown): boolean =>
  value === null || value === undefined || (typeof value === 'string' && value.trim() === '');

// The required settings that the record leaves unset among the controls it shows, one per
// field, in page order. A check box always holds a value, so it is never missing.
export function missingOf(entries: readonly ControlEntry[], read: RecordReader): readonly FormControlInfo[] {
  const missing: FormControlInfo[] = [];
  for (const control of shownControlsOf(entries, read)) {
    if (!control.required || control.control === 'checkbox' || !isUnset(read.field(control.field))) continue;
    if (!missing.some((m) => m.field === control.field)) missing.push(control);
  }
  return missing;
}

// Whether the control always holds a value, so nothing can be missing there: a check box, and
// a drop-down list with no empty entry (it always shows one of its options).
const alwaysHoldsValue = (info: FormControlInfo): boolean =>
  info.control === 'checkbox' || (info.control === 'selector' && (info.options ?? []).every((option) => option.id !== ''));

// The element ids (a group's name for an option group) of the controls that ask for a value
// the sketch needs and can lack one.
export function requiredIdsOf(entries: readonly ControlEntry[]): ReadonlySet<string> {
  return new Set(entries.filter(({ info }) => info.required && !alwaysHoldsValue(info)).map(({ info }) => info.id));
}

// A label as a name in a sentence: without its closing colon.
export const withoutColon = (label: string): string => label.replace(/:$/, '');
