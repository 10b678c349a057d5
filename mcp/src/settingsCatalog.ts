import type { Core } from '../../web/src/settings/core';
import type { ArgumentKind, FieldKind, FieldName, ViewValue } from '../../web/src/settings/types';
import { choiceOptionsOf, formControlEntries, type ChoiceOption, type ControlEntry, type FormControlInfo } from './formModel';

// Every setting the tool takes: the core's fields (name, kind, default, in declared order,
// and for a field the sketch writes as code what the library's argument takes) with what the
// form says about them (the controls bound to them with the conditions under which they
// show, and for a choice the identifiers it takes).
export interface Setting {
  name: FieldName;
  kind: FieldKind;
  default: ViewValue;
  argument?: ArgumentKind;
  expects?: string; // what the argument takes, in the core's words
  names: readonly string[]; // the names a monitor-flags value combines
  controls: readonly FormControlInfo[];
  entries: readonly ControlEntry[];
  options: readonly ChoiceOption[]; // empty unless a choice
}

export interface SettingsCatalog {
  settings: readonly Setting[];
  byName: ReadonlyMap<string, Setting>;
  defaults: Record<string, ViewValue>; // a settings file at the record's defaults
  longestName: number;
}

export function settingsCatalog(core: Core): SettingsCatalog {
  const settings = core.schema().map((field): Setting => {
    const entries = formControlEntries.filter((entry) => entry.info.field === field.name);
    return {
      name: field.name,
      kind: field.kind,
      default: field.default,
      ...(field.argument ? { argument: field.argument } : {}),
      ...(field.expects ? { expects: field.expects } : {}),
      names: field.names ?? [],
      controls: entries.map((entry) => entry.info),
      entries,
      options: choiceOptionsOf(field.name),
    };
  });
  return {
    settings,
    byName: new Map(settings.map((setting) => [setting.name, setting])),
    defaults: Object.fromEntries(settings.map((setting) => [setting.name, setting.default])),
    longestName: Math.max(...settings.map((setting) => setting.name.length)),
  };
}
