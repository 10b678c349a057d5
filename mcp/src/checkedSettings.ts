import type { Core } from '../../web/src/settings/core';
import { argumentProblems } from './checkArguments';
import { formProblems } from './formChecks';
import { shownControls } from './formModel';
import type { SettingsCatalog } from './settingsCatalog';
import { ToolRecord } from './toolRecord';

export interface MissingSetting {
  name: string;
  label: string;
  help?: string;
  options?: string[]; // the identifiers the form offers there, for a choice
}

// What a set of arguments comes to: refused (each problem one sentence), short of required
// settings, or complete, in which case the record holds them and can write the sketch.
export type Checked =
  { status: 'refused'; problems: string[] } | { status: 'missing'; missing: MissingSetting[] } | { status: 'complete'; record: ToolRecord };

function isUnset(value: unknown): boolean {
  return value === '' || value === null;
}

// The one way into the core's record for every tool: the arguments of a call, checked as the
// form would take them and as the library must take them, imported over the defaults.
export class CheckedSettings {
  private readonly record: ToolRecord;

  constructor(
    core: Core,
    private readonly catalog: SettingsCatalog,
  ) {
    this.record = new ToolRecord(core, catalog);
  }

  check(args: Readonly<Record<string, unknown>> = {}): Checked {
    const problems = argumentProblems(this.catalog, args);
    if (problems.length > 0) return { status: 'refused', problems };
    const outcome = this.record.importArguments(args);
    if (outcome.status !== 'imported') return { status: 'refused', problems: [`The settings could not be applied: ${outcome.message}`] };
    const onRecord = formProblems(this.catalog, args, this.record.reader());
    if (onRecord.length > 0) return { status: 'refused', problems: onRecord };
    const missing = this.missingSettings();
    return missing.length > 0 ? { status: 'missing', missing } : { status: 'complete', record: this.record };
  }

  private missingSettings(): MissingSetting[] {
    const missing: MissingSetting[] = [];
    for (const control of shownControls(this.record.reader())) {
      if (!control.required || !isUnset(this.record.value(control.field)) || missing.some((m) => m.name === control.field)) continue;
      const options = control.options?.map((option) => option.id).filter((id) => id !== '');
      missing.push({
        name: control.field,
        label: control.label,
        ...(control.help ? { help: control.help } : {}),
        ...(options && options.length > 0 ? { options } : {}),
      });
    }
    return missing;
  }
}
