import { readFile } from 'node:fs/promises';
import createMotoquillCore from '@motoquill-core/motoquill-core.mjs';
import { Core } from '../../web/src/settings/core';

// The page's core module, given its wasm bytes from a file instead of fetching them. Anything
// the module would print goes to standard error: standard output belongs to the protocol.
export async function loadCore(wasmFile: URL | string): Promise<Core> {
  const options = {
    wasmBinary: await readFile(wasmFile),
    print: (text: string) => process.stderr.write(`${text}\n`),
    printErr: (text: string) => process.stderr.write(`${text}\n`),
  };
  return new Core(await createMotoquillCore(options));
}
