import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { coreWasmDir } from '../../vite.config';
import { Core } from './core';

// The real core, loaded in Node from the build folder named by MOTOQUILL_WASM_DIR.
export async function loadCoreForTests(): Promise<Core> {
  const wasmFile = join(coreWasmDir, 'motoquill-core.wasm');
  if (!existsSync(wasmFile)) {
    throw new Error(`${wasmFile} is missing: build the core first (make build), or set MOTOQUILL_WASM_DIR`);
  }
  const { default: createMotoquillCore } = await import('@motoquill-core/motoquill-core.mjs');
  return new Core(await createMotoquillCore({ wasmBinary: readFileSync(wasmFile) }));
}
