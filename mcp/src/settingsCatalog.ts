import type { Core } from '../../web/src/settings/core';
import type { FieldKind, FieldName, ViewValue } from '../../web/src/settings/types';
import { choiceOptionsOf, formControls, type ChoiceOption, type FormControlInfo } from './formModel';

// Every setting the tool takes: the core's fields (name, kind, default, in declared order)
// with what the form says about them (the controls bound to them, and for a choice the
// identifiers it takes).
export interface Setting {
  name: FieldName;
  kind: FieldKind;
  default: ViewValue;
  controls: readonly FormControlInfo[];
  options: readonly ChoiceOption[]; // empty unless a choice
}

export interface SettingsCatalog {
  settings: readonly Setting[];
  byName: ReadonlyMap<string, Setting>;
  defaults: Record<string, ViewValue>; // a settings file at the record's defaults
}

export function settingsCatalog(core: Core): SettingsCatalog {
  const settings = core.schema().map((field): Setting => ({
    name: field.name,
    kind: field.kind,
    default: field.default,
    controls: formControls.filter((control) => control.field === field.name),
    options: choiceOptionsOf(field.name),
  }));
  return {
    settings,
    byName: new Map(settings.map((setting) => [setting.name, setting])),
    defaults: Object.fromEntries(settings.map((setting) => [setting.name, setting.default])),
  };
}
