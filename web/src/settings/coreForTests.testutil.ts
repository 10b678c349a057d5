import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { coreWasmDir } from '../../vite.config';
import { Core } from './core';

// The real core, loaded in Node from the build folder named by MOTOQUILL_WASM_DIR.
export async function loadCoreForTests(): Promise<Core> {
  const { default: createMotoquillCore } = await import('@motoquill-core/motoquill-core.mjs');
  const wasmBinary = readFileSync(join(coreWasmDir, 'motoquill-core.wasm'));
  return new Core(await createMotoquillCore({ wasmBinary }));
}
