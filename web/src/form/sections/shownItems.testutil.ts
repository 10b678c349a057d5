import { currentSettings } from '../../settings/currentSettings';
import type { FormItem, SectionSpec, SelectorSpec } from '../formSpec';
import { selectedIndex } from '../selection';

// What a section's tables show for the current record, without a page: the ids of the shown
// controls in order (a checked option or ticked box marked with *), pictures and notes.
export interface Shown {
  ids: string[];
  pictures: string[];
  notes: string[];
}

const holds = (item: object): boolean => !('when' in item) || typeof item.when !== 'function' || Boolean(item.when());

function collect(items: readonly FormItem[], shown: Shown): void {
  const value = (field: string) => currentSettings()[field];
  for (const item of items) {
    if (!holds(item)) continue;
    switch (item.kind) {
      case 'options':
        for (const option of item.options.filter(holds)) {
          shown.ids.push(value(item.field) === option.id ? `${option.id}*` : option.id);
          if (option.beside) shown.ids.push(option.beside.id);
        }
        break;
      case 'checkbox':
        shown.ids.push(value(item.field) === true ? `${item.id}*` : item.id);
        break;
      case 'picture':
        shown.pictures.push(item.src);
        break;
      case 'note':
        shown.notes.push(item.text);
        break;
      case 'group':
        collect(item.items, shown);
        break;
      default:
        shown.ids.push(item.id);
    }
  }
}

export function shownBy(section: SectionSpec): Shown {
  const shown: Shown = { ids: [], pictures: [], notes: [] };
  collect(section.optionRow ?? [], shown);
  for (const block of (section.settings ?? []).filter(holds)) {
    for (const line of block.lines.filter(holds)) collect(line.items, shown);
    collect(block.after ?? [], shown);
  }
  return shown;
}

// A selector's offered values and the one shown selected, or null for none.
export function selectorState(spec: SelectorSpec): { values: string[]; selected: string | null } {
  const values = spec.options.filter(holds).map((option) => option.value);
  return { values, selected: values[selectedIndex(currentSettings()[spec.field] ?? null, values)] ?? null };
}

export function selectorIn(section: SectionSpec, id: string): SelectorSpec {
  const all = (items: readonly FormItem[]): FormItem[] =>
    items.flatMap((item) => [
      item,
      ...(item.kind === 'group' ? all(item.items) : []),
      ...(item.kind === 'options' ? item.options.flatMap((option) => (option.beside ? [option.beside] : [])) : []),
    ]);
  const found = all(section.optionRow ?? []).find((item) => item.kind === 'selector' && item.id === id);
  if (found?.kind !== 'selector') throw new Error(`no selector ${id}`);
  return found;
}
