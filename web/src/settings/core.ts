import type { CoreModule } from './coreModule';
import type {
  Changes,
  FieldName,
  FieldSchema,
  ImportOutcome,
  MoveAnswer,
  Predicates,
  Project,
  ProjectOptions,
  ProjectFinding,
  ValueProblem,
  RuleName,
  SettingsFileType,
  WriteAnswer,
} from './types';

// Text goes in as TextEncoder writes it (a lone surrogate becomes U+FFFD and takes nothing with
// it) and comes out as TextDecoder reads it, keeping a leading U+FEFF: a value is exactly what
// the record holds.
const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

// Texts up to this size share one buffer in the core's memory; a larger one gets its own.
const scratchBytes = 1 << 16;

interface Bytes {
  pointer: number;
  length: number;
}

// Typed calls into the core, the one place that talks to the WebAssembly module. Names of
// fields and rules are few and fixed, so their bytes are copied in once and kept.
export class Core {
  private readonly names = new Map<string, Bytes>();
  private scratch = 0;
  private settingsFileType: SettingsFileType | undefined;

  constructor(private readonly module: CoreModule) {}

  schema(): FieldSchema[] {
    return JSON.parse(this.text(this.module._mq_schema())) as FieldSchema[];
  }

  values(): Changes {
    return JSON.parse(this.text(this.module._mq_values())) as Changes;
  }

  rule(rule: RuleName, arg: unknown): WriteAnswer {
    const name = this.name(rule);
    return this.withText(JSON.stringify(arg ?? null), (text) =>
      this.answer(this.module._mq_rule(name.pointer, name.length, text.pointer, text.length)),
    );
  }

  // A rule as a move through a choice: moves with one rule in a row are one undo step.
  move(rule: RuleName, arg: unknown): MoveAnswer {
    const name = this.name(rule);
    return this.withText(JSON.stringify(arg ?? null), (text) =>
      this.answer<MoveAnswer>(this.module._mq_move(name.pointer, name.length, text.pointer, text.length)),
    );
  }

  writeText(field: FieldName, text: string): WriteAnswer {
    const name = this.name(field);
    return this.withText(text, (bytes) => this.answer(this.module._mq_write_text(name.pointer, name.length, bytes.pointer, bytes.length)));
  }

  endRun(): WriteAnswer {
    return this.answer(this.module._mq_end_run());
  }

  undo(): WriteAnswer {
    return this.answer(this.module._mq_undo());
  }

  redo(): WriteAnswer {
    return this.answer(this.module._mq_redo());
  }

  importText(fileText: string): ImportOutcome {
    return this.fileText(fileText, (pointer, length) => this.module._mq_import(pointer, length));
  }

  // An import that makes no undo step and leaves the history empty.
  restoreText(fileText: string): ImportOutcome {
    return this.fileText(fileText, (pointer, length) => this.module._mq_restore(pointer, length));
  }

  exportText(): string {
    return this.text(this.module._mq_export());
  }

  generate(): string {
    return this.text(this.module._mq_generate());
  }

  predicates(): Predicates {
    return JSON.parse(this.text(this.module._mq_predicates())) as Predicates;
  }

  settingsFile(): SettingsFileType {
    this.settingsFileType ??= JSON.parse(this.text(this.module._mq_settings_file())) as SettingsFileType;
    return this.settingsFileType;
  }

  projectOptions(): ProjectOptions {
    return JSON.parse(this.text(this.module._mq_project_options())) as ProjectOptions;
  }

  // The project of the current record; a board or kind the core does not know is an error.
  project(board: string, kind: string, name: string): Project {
    const boardBytes = this.name(board);
    const kindBytes = this.name(kind);
    const answer = this.withText(name, (nameBytes) =>
      this.text(
        this.module._mq_project(
          boardBytes.pointer,
          boardBytes.length,
          kindBytes.pointer,
          kindBytes.length,
          nameBytes.pointer,
          nameBytes.length,
        ),
      ),
    );
    const parsed = JSON.parse(answer) as Project | { error: string };
    if ('error' in parsed) throw new Error(`${parsed.error}: ${board}, ${kind}`);
    return parsed;
  }

  // What keeps a project of the current record from building or working on the board.
  projectFindings(board: string): ProjectFinding[] {
    const boardBytes = this.name(board);
    const parsed = JSON.parse(this.text(this.module._mq_project_findings(boardBytes.pointer, boardBytes.length))) as
      { findings: ProjectFinding[] } | { error: string };
    if ('error' in parsed) throw new Error(`${parsed.error}: ${board}`);
    return parsed.findings;
  }

  // Every value of the current record that the sketch writes as code and that would not
  // compile; with a board, pin names it lacks too. A board the core does not know is an error.
  valueProblems(board?: string): ValueProblem[] {
    const boardBytes = this.name(board ?? '');
    const parsed = JSON.parse(this.text(this.module._mq_value_problems(boardBytes.pointer, boardBytes.length))) as
      { problems: ValueProblem[] } | { error: string };
    if ('error' in parsed) throw new Error(`${parsed.error}: ${board}`);
    return parsed.problems;
  }

  private words(answer: number): [number, number, number, number] {
    const heap = this.module.HEAPU32;
    const at = answer >>> 2;
    return [heap[at] ?? 0, heap[at + 1] ?? 0, heap[at + 2] ?? 0, heap[at + 3] ?? 0];
  }

  private decode(pointer: number, length: number): string {
    return decoder.decode(this.module.HEAPU8.subarray(pointer, pointer + length));
  }

  private text(answer: number): string {
    const [pointer, length] = this.words(answer);
    return this.decode(pointer, length);
  }

  private answer<T extends WriteAnswer>(answer: number): T {
    const [textPointer, textLength, sketchPointer, sketchLength] = this.words(answer);
    const result = JSON.parse(this.decode(textPointer, textLength)) as T;
    if (sketchPointer !== 0) result.sketch = this.decode(sketchPointer, sketchLength);
    return result;
  }

  // A UTF-8 text never has fewer bytes than UTF-16 code units, so a text longer than the file
  // limit goes to the core as its length alone, which the core refuses unread.
  private fileText(fileText: string, call: (pointer: number, length: number) => number): ImportOutcome {
    if (fileText.length > this.settingsFile().maxBytes) return this.answer<ImportOutcome>(call(0, fileText.length));
    return this.withText(fileText, (bytes) => this.answer<ImportOutcome>(call(bytes.pointer, bytes.length)));
  }

  private name(name: string): Bytes {
    let bytes = this.names.get(name);
    if (bytes === undefined) {
      const encoded = encoder.encode(name);
      const pointer = this.module._malloc(Math.max(encoded.length, 1));
      this.module.HEAPU8.set(encoded, pointer);
      bytes = { pointer, length: encoded.length };
      this.names.set(name, bytes);
    }
    return bytes;
  }

  private withText<T>(text: string, use: (bytes: Bytes) => T): T {
    // Three bytes per UTF-16 code unit is the most UTF-8 can need.
    const capacity = Math.max(text.length * 3, 1);
    const own = capacity > scratchBytes;
    if (!own && this.scratch === 0) this.scratch = this.module._malloc(scratchBytes);
    const pointer = own ? this.module._malloc(capacity) : this.scratch;
    try {
      const { written } = encoder.encodeInto(text, this.module.HEAPU8.subarray(pointer, pointer + capacity));
      return use({ pointer, length: written });
    } finally {
      if (own) this.module._free(pointer);
    }
  }
}
