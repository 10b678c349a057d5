import createMotoquillCore from '@motoquill-core/motoquill-core.mjs';
import wasmUrl from '@motoquill-core/motoquill-core.wasm?url';
import { Core } from './core';

// The bundler gives the wasm file a hashed name; the module is told where it went.
export async function loadCore(): Promise<Core> {
  const module = await createMotoquillCore({ locateFile: () => wasmUrl });
  return new Core(module);
}
