import type { Core } from '../../web/src/settings/core';
import type { FieldKind, ViewValue } from '../../web/src/settings/types';
import type { FormModel, FormControl, FormOption } from './formModel';

// Every setting the tool takes: the core's fields (name, kind, default, in declared order)
// with what the form says about them (the labels and help texts of the controls bound to
// them, and for a choice the identifiers it offers).
export interface Setting {
  name: string;
  kind: FieldKind;
  default: ViewValue;
  controls: readonly FormControl[];
  options: readonly FormOption[]; // empty unless a choice
}

export interface SettingsCatalog {
  settings: readonly Setting[];
  byName: ReadonlyMap<string, Setting>;
  defaults: Record<string, ViewValue>; // a settings file at the record's defaults
}

export function settingsCatalog(core: Core, model: FormModel): SettingsCatalog {
  const settings = core.schema().map((field): Setting => ({
    name: field.name,
    kind: field.kind,
    default: field.default,
    controls: model.formControls.filter((control) => control.field === field.name),
    options: field.kind === 'choice' || field.kind === 'choice-or-null' ? model.choiceOptions(field.name) : [],
  }));
  return {
    settings,
    byName: new Map(settings.map((setting) => [setting.name, setting])),
    defaults: Object.fromEntries(settings.map((setting) => [setting.name, setting.default])),
  };
}
