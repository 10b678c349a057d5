import type { CoreModule } from './coreModule';
import type { Changes, FieldSchema, ImportOutcome, Predicates, RuleName, SettingsFileType } from './types';

// Typed calls into the core. Names of fields and rules are few and fixed, so their C strings
// are made once and kept; texts are copied in for one call and freed right after.
export class Core {
  private readonly names = new Map<string, number>();

  constructor(private readonly module: CoreModule) {}

  schema(): FieldSchema[] {
    return JSON.parse(this.read(this.module._mq_schema())) as FieldSchema[];
  }

  values(): Changes {
    return JSON.parse(this.read(this.module._mq_values())) as Changes;
  }

  rule(rule: RuleName, arg: unknown): Changes {
    return this.withText(
      JSON.stringify(arg ?? null),
      (argPtr) => JSON.parse(this.read(this.module._mq_rule(this.name(rule), argPtr))) as Changes,
    );
  }

  writeText(field: string, text: string): Changes {
    return this.withText(text, (textPtr) => JSON.parse(this.read(this.module._mq_write_text(this.name(field), textPtr))) as Changes);
  }

  importText(fileText: string): ImportOutcome {
    return this.withText(fileText, (textPtr) => JSON.parse(this.read(this.module._mq_import(textPtr))) as ImportOutcome);
  }

  exportText(): string {
    return this.read(this.module._mq_export());
  }

  generate(): string {
    return this.read(this.module._mq_generate());
  }

  settingsFile(): SettingsFileType {
    return JSON.parse(this.read(this.module._mq_settings_file())) as SettingsFileType;
  }

  predicates(): Predicates {
    return JSON.parse(this.read(this.module._mq_predicates())) as Predicates;
  }

  private read(pointer: number): string {
    return this.module.UTF8ToString(pointer);
  }

  private name(name: string): number {
    let pointer = this.names.get(name);
    if (pointer === undefined) {
      pointer = this.copyIn(name);
      this.names.set(name, pointer);
    }
    return pointer;
  }

  private copyIn(text: string): number {
    const size = this.module.lengthBytesUTF8(text) + 1;
    const pointer = this.module._malloc(size);
    this.module.stringToUTF8(text, pointer, size);
    return pointer;
  }

  private withText<T>(text: string, use: (pointer: number) => T): T {
    const pointer = this.copyIn(text);
    try {
      return use(pointer);
    } finally {
      this.module._free(pointer);
    }
  }
}
