// The Emscripten module of the core as the page uses it. Every const char* result points into
// a buffer of the core that the next call overwrites, so it is copied out at once.
export interface CoreModule {
  _malloc(size: number): number;
  _free(pointer: number): void;
  UTF8ToString(pointer: number): string;
  stringToUTF8(text: string, pointer: number, maxBytes: number): void;
  lengthBytesUTF8(text: string): number;
  _mq_schema(): number;
  _mq_values(): number;
  _mq_rule(rule: number, argJson: number): number;
  _mq_write_text(field: number, text: number): number;
  _mq_import(fileText: number): number;
  _mq_export(): number;
  _mq_generate(): number;
  _mq_predicates(): number;
  _mq_settings_file(): number;
}

export type CoreFactory = (options?: {
  locateFile?: (path: string, prefix: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
}) => Promise<CoreModule>;
