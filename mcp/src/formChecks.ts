import { appliesWhen, conditionsText } from './conditionText';
import { sameValue } from './jsonNumber';
import { shownControls, type ControlEntry, type FormControlInfo, type RecordReader } from './formModel';
import { withoutColon } from './formModel';
import type { Setting, SettingsCatalog } from './settingsCatalog';

// The checks of the form itself, on the record that the arguments made: a value given for a
// control that the form does not show there, and a choice that it does not offer there.

// "(Inductance L_q):" and "Inductance Lq" name the same thing.
const labelKey = (label: string): string =>
  withoutColon(label)
    .replace(/^\((.*)\)$/, '$1')
    .toLowerCase();

function optionWhen(entries: readonly ControlEntry[], id: string): string | undefined {
  for (const entry of entries) {
    const at = entry.info.options?.findIndex((option) => option.id === id) ?? -1;
    const when = at >= 0 ? entry.optionWhens?.[at] : undefined;
    if (when) return conditionsText([...entry.path, when]);
  }
  return undefined;
}

const quotedIds = (ids: readonly string[]): string => ids.map((id) => `"${id}"`).join(', ');

function hiddenProblem(setting: Setting, shown: readonly FormControlInfo[]): string {
  const when = appliesWhen(setting);
  const sections = new Set(setting.controls.map((control) => control.section));
  const labels = new Set(setting.controls.map((control) => labelKey(control.label)));
  const instead = shown.find(
    (control) => control.field !== setting.name && sections.has(control.section) && labels.has(labelKey(control.label)),
  );
  const insteadText = instead ? ` (for these settings the form asks for "${instead.field}" instead)` : '';
  return `"${setting.name}" does not apply to these settings${when ? `: it applies when ${when}` : ''}; leave it out${insteadText}.`;
}

function choiceProblem(setting: Setting, value: string, shown: readonly FormControlInfo[]): string | undefined {
  const offered = [...new Set(shown.flatMap((control) => control.options ?? []).map((option) => option.id))];
  if (offered.includes(value)) return undefined;
  const when = optionWhen(setting.entries, value);
  const known = setting.controls.some((control) => control.options?.some((option) => option.id === value));
  const reason = known ? (when ? ` (it is offered when ${when})` : '') : ' (the form has no such value)';
  const ids = quotedIds(offered.filter((id) => id !== ''));
  return `"${setting.name}" ${JSON.stringify(value)} is not offered for these settings${reason}; the form offers ${ids || 'nothing else here'}.`;
}

// The problems of the given arguments on the record they made; empty when there are none.
export function formProblems(
  catalog: SettingsCatalog,
  args: Readonly<Record<string, unknown>>,
  read: RecordReader,
  shownAll: readonly FormControlInfo[] = shownControls(read),
): string[] {
  const problems: string[] = [];
  const shownByField = new Map<string, FormControlInfo[]>();
  for (const control of shownAll) {
    const list = shownByField.get(control.field);
    if (list) list.push(control);
    else shownByField.set(control.field, [control]);
  }
  for (const [name, given] of Object.entries(args)) {
    const setting = catalog.byName.get(name);
    // A value at its default changes nothing, wherever it stands.
    if (!setting || sameValue(given, setting.default)) continue;
    const shown = shownByField.get(name) ?? [];
    if (shown.length === 0) {
      problems.push(hiddenProblem(setting, shownAll));
      continue;
    }
    const value = read.field(setting.name);
    const offersValues = shown.some((control) => control.control !== 'text' && control.control !== 'checkbox');
    if (offersValues && typeof value === 'string') {
      const problem = choiceProblem(setting, value, shown);
      if (problem) problems.push(problem);
    }
  }
  return problems;
}
