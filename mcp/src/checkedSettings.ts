import type { Core } from '../../web/src/settings/core';
import type { ImportOutcome, ValueProblem } from '../../web/src/settings/types';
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

// The core's value check in one sentence, with what the field takes.
const valueSentence = (p: ValueProblem): string =>
  `"${p.field}" is ${JSON.stringify(p.value)}, which cannot compile: ${p.reason}; expected ${p.expected}.`;

function sameArguments(a: readonly [string, unknown][], b: readonly [string, unknown][]): boolean {
  return a.length === b.length && a.every(([name, value], i) => b[i]![0] === name && sameValue(value, b[i]![1]));
}

// The one way into the core's record for every tool: the arguments of a call, checked as the
// form would take them and as the library must take them (by the core's value check, against
// the board's pin names when the call names a board), imported over the defaults.
export class CheckedSettings {
  private readonly record: ToolRecord;

  constructor(
    private readonly core: Core,
    private readonly catalog: SettingsCatalog,
  ) {
    this.record = new ToolRecord(core, catalog);
  }

  // The previous call's arguments and what they came to: the same arguments again come to the
  // same (an assistant often repeats a call), and need neither the import nor the checks.
  private previous: { args: [string, unknown][]; board: string | undefined; checked: Checked } | undefined;

  // `board` must be one of the core's boards.
  check(args: Readonly<Record<string, unknown>> = {}, board?: string): Checked {
    const entries = Object.entries(args);
    if (this.previous && this.previous.board === board && sameArguments(this.previous.args, entries)) return this.previous.checked;
    const checked = this.checkAfresh(args, board);
    this.previous = { args: entries, board, checked };
    return checked;
  }

  // The import's own words, but for the size of the whole: the arguments are no file.
  private importProblem(outcome: ImportOutcome): string {
    if (outcome.status !== 'too-large') return outcome.message;
    return `together they are larger than the ${this.core.settingsFile().maxBytes / 2 ** 20} MiB a record may hold; give shorter values.`;
  }

  private checkAfresh(given: Readonly<Record<string, unknown>>, board: string | undefined): Checked {
    const problems = argumentProblems(this.catalog, given);
    if (problems.length > 0) return { status: 'refused', problems };
    const args = this.unsetNulls(given);
    const outcome = this.record.importArguments(args);
    if (outcome.status !== 'imported')
      return { status: 'refused', problems: [`The settings could not be applied: ${this.importProblem(outcome)}`] };
    const read = this.record.reader();
    const shown = shownControls(read);
    const onRecord = [...formProblems(this.catalog, args, read, shown), ...this.core.valueProblems(board).map(valueSentence)];
    if (onRecord.length > 0) return { status: 'refused', problems: onRecord };
    const missing = this.missingSettings(read);
    return missing.length > 0 ? { status: 'missing', missing } : { status: 'complete', record: this.record };
  }

  // Null for a setting that has no null value stands for its default: the setting left unset.
  private unsetNulls(args: Readonly<Record<string, unknown>>): Readonly<Record<string, unknown>> {
    if (!Object.values(args).includes(null)) return args;
    return Object.fromEntries(
      Object.entries(args).map(([name, value]) => {
        const setting = this.catalog.byName.get(name)!;
        return [name, value === null && setting.kind !== 'choice-or-null' ? setting.default : value];
      }),
    );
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
