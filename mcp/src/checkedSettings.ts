import type { Core } from '../../web/src/settings/core';
import { argumentProblems } from './checkArguments';
import { formProblems } from './formChecks';
import { sameValue } from './jsonNumber';
import { missingControls, shownControls, type RecordReader } from './formModel';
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

function sameArguments(a: readonly [string, unknown][], b: readonly [string, unknown][]): boolean {
  return a.length === b.length && a.every(([name, value], i) => b[i]![0] === name && sameValue(value, b[i]![1]));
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

  // The previous call's arguments and what they came to: the same arguments again come to the
  // same (an assistant often repeats a call), and need neither the import nor the checks.
  private previous: { args: [string, unknown][]; checked: Checked } | undefined;

  check(args: Readonly<Record<string, unknown>> = {}): Checked {
    const entries = Object.entries(args);
    if (this.previous && sameArguments(this.previous.args, entries)) return this.previous.checked;
    const checked = this.checkAfresh(args);
    this.previous = { args: entries, checked };
    return checked;
  }

  private checkAfresh(args: Readonly<Record<string, unknown>>): Checked {
    const problems = argumentProblems(this.catalog, args);
    if (problems.length > 0) return { status: 'refused', problems };
    const outcome = this.record.importArguments(args);
    if (outcome.status !== 'imported') return { status: 'refused', problems: [`The settings could not be applied: ${outcome.message}`] };
    const read = this.record.reader();
    const shown = shownControls(read);
    const onRecord = formProblems(this.catalog, args, read, shown);
    if (onRecord.length > 0) return { status: 'refused', problems: onRecord };
    const missing = this.missingSettings(read);
    return missing.length > 0 ? { status: 'missing', missing } : { status: 'complete', record: this.record };
  }

  // What the form model counts as missing (the page's status line says the same), with what an
  // assistant needs to ask for it.
  private missingSettings(read: RecordReader): MissingSetting[] {
    return missingControls(read).map((control) => {
      const options = control.options?.map((option) => option.id).filter((id) => id !== '');
      return {
        name: control.field,
        label: control.label,
        ...(control.help ? { help: control.help } : {}),
        ...(options && options.length > 0 ? { options } : {}),
      };
    });
  }
}
