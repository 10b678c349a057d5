import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { coreWasmDir } from '../../vite.config';
import { Core } from './core';
import type { CoreModule } from './coreModule';

// The real core, loaded in Node from the build folder named by MOTOQUILL_WASM_DIR.
export async function loadCoreForTests(): Promise<Core> {
  return new Core(await loadCoreModuleForTests());
}

export async function loadCoreModuleForTests(): Promise<CoreModule> {
  const wasmFile = join(coreWasmDir, 'motoquill-core.wasm');
  if (!existsSync(wasmFile)) {
    throw new Error(`${wasmFile} is missing: build the core first (make build), or set MOTOQUILL_WASM_DIR`);
  }
  const { default: createMotoquillCore } = await import('@motoquill-core/motoquill-core.mjs');
  return createMotoquillCore({ wasmBinary: readFileSync(wasmFile) });
}
