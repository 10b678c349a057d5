// The Emscripten module of the core as the page uses it. Strings cross as UTF-8 bytes with
// their lengths; every call returns the address of four 32-bit words (text address and
// length, sketch address and length) that the next call overwrites, so they are read at once.
export interface CoreModule {
  readonly HEAPU8: Uint8Array;
  readonly HEAPU32: Uint32Array;
  _malloc(size: number): number;
  _free(pointer: number): void;
  _mq_schema(): number;
  _mq_values(): number;
  _mq_rule(rule: number, ruleLength: number, argJson: number, argLength: number): number;
  _mq_move(rule: number, ruleLength: number, argJson: number, argLength: number): number;
  _mq_write_text(field: number, fieldLength: number, text: number, textLength: number): number;
  _mq_end_run(): number;
  _mq_undo(): number;
  _mq_redo(): number;
  _mq_import(fileText: number, length: number): number;
  _mq_restore(fileText: number, length: number): number;
  _mq_export(): number;
  _mq_generate(): number;
  _mq_predicates(): number;
  _mq_settings_file(): number;
  _mq_project_options(): number;
  _mq_project(board: number, boardLength: number, kind: number, kindLength: number, name: number, nameLength: number): number;
  _mq_project_findings(board: number, boardLength: number): number;
  _mq_value_problems(board: number, boardLength: number): number;
}

export type CoreFactory = (options?: {
  locateFile?: (path: string, prefix: string) => string;
  wasmBinary?: ArrayBuffer | Uint8Array;
  // Instantiates the module itself and hands the instance to `receive`.
  instantiateWasm?: (imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) => object;
}) => Promise<CoreModule>;
