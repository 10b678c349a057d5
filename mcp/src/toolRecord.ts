import type { Core } from '../../web/src/settings/core';
import type { Changes, FieldName, ImportOutcome, Predicates } from '../../web/src/settings/types';
import type { RecordReader } from './formModel';
import { flatJson, sameValue } from './jsonNumber';
import type { SettingsCatalog } from './settingsCatalog';

// The core's one record as the tool uses it: each call's arguments are imported into a record
// at its defaults. Rather than a file of all the defaults plus the arguments, the import names
// only what differs from what the record holds after the previous call: the arguments whose
// value changed, and the default of each field the previous call named and this one does not.
// The record comes out the same, for a fraction of the import's work, and when nothing
// differs there is nothing to import. The merge is Import's own, made without an undo step (the
// server never takes one back). What the record holds is kept from the changes, predicates
// and sketch that each merge reports, as the page keeps its views.
export class ToolRecord {
  private readonly view: Changes;
  // The members without which Import refuses a file; absent from the arguments, they take the
  // record's defaults.
  private readonly importRequires: readonly FieldName[];
  private predicates: Predicates;
  private currentSketch: string | undefined;
  // The arguments the record holds beyond its defaults, as they were given.
  private held = new Map<string, unknown>();

  constructor(
    private readonly core: Core,
    private readonly catalog: SettingsCatalog,
  ) {
    this.view = core.values();
    this.importRequires = core.settingsFile().requiredMembers;
    this.predicates = core.predicates();
  }

  importArguments(args: Readonly<Record<string, unknown>>): ImportOutcome {
    const differing: Record<string, unknown> = {};
    for (const name of this.held.keys()) if (!Object.hasOwn(args, name)) differing[name] = this.catalog.defaults[name];
    for (const [name, value] of Object.entries(args)) {
      // Arguments are strings, numbers, booleans or null here: equal values change nothing.
      const holds = this.held.has(name) ? this.held.get(name) : this.catalog.defaults[name];
      if (!sameValue(holds, value)) differing[name] = value;
    }
    if (Object.keys(differing).length === 0) {
      this.held = new Map(Object.entries(args));
      return { status: 'imported', message: '', changed: {}, canUndo: false, canRedo: false };
    }

    const file: Record<string, unknown> = {};
    for (const name of this.importRequires) file[name] = Object.hasOwn(args, name) ? args[name] : this.catalog.defaults[name];
    const outcome = this.core.restoreText(flatJson(Object.assign(file, differing)));
    if (outcome.status === 'imported') {
      Object.assign(this.view, outcome.changed);
      if (outcome.predicates) this.predicates = outcome.predicates;
      if (outcome.sketch !== undefined) this.currentSketch = outcome.sketch;
      this.held = new Map(Object.entries(args));
    }
    return outcome;
  }

  // The sketch of the record as it now stands.
  sketch(): string {
    this.currentSketch ??= this.core.generate();
    return this.currentSketch;
  }

  reader(): RecordReader {
    return { field: (name) => this.view[name] ?? null, predicate: (name) => this.predicates[name] };
  }
}
