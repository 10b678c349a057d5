// The core's WebAssembly build: the folder holding motoquill-core.mjs and motoquill-core.wasm.
// MOTOQUILL_WASM_DIR names it (relative to the working folder), else the build folder's.
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repoDir = fileURLToPath(new URL('../..', import.meta.url));

export const coreWasmDir = process.env.MOTOQUILL_WASM_DIR ? resolve(process.env.MOTOQUILL_WASM_DIR) : resolve(repoDir, 'build/wasm');
