import createMotoquillCore from '@motoquill-core/motoquill-core.mjs';
import wasmUrl from '@motoquill-core/motoquill-core.wasm?url';
import { Core } from './core';
import { earlyCoreGlobal } from './earlyCore';

// The core is compiled while its file streams in, started as early as the page allows: by the
// index document's head (earlyCore.ts), else when this module is evaluated. Where streaming
// compilation is refused (a host that serves the file with another content type), the file's
// bytes are compiled.
// Where the page finds the core's file (the bundler names it by its content).
export const coreFile: string = wasmUrl;

function compileCore(): Promise<WebAssembly.Module> {
  const fetchCore = () => fetch(wasmUrl, { credentials: 'same-origin' });
  return WebAssembly.compileStreaming(fetchCore()).catch(async () => WebAssembly.compile(await (await fetchCore()).arrayBuffer()));
}

function startCompiling(): Promise<WebAssembly.Module> {
  const early = (globalThis as Record<string, unknown>)[earlyCoreGlobal] as Promise<WebAssembly.Module | undefined> | undefined;
  return Promise.resolve(early).then((compiled) => compiled ?? compileCore());
}

const compiled = typeof window === 'undefined' ? undefined : startCompiling();
compiled?.catch(() => undefined);

// The bundler gives the wasm file a hashed name; the module is told where it went.
export async function loadCore(): Promise<Core> {
  if (!compiled) return new Core(await createMotoquillCore({ locateFile: () => wasmUrl }));
  let fail: (reason: unknown) => void = () => undefined;
  const failed = new Promise<never>((_, reject) => (fail = reject));
  const module = await Promise.race([
    createMotoquillCore({
      locateFile: () => wasmUrl,
      instantiateWasm: (imports, receive) => {
        compiled.then(async (wasm) => receive(await WebAssembly.instantiate(wasm, imports), wasm)).catch(fail);
        return {};
      },
    }),
    failed,
  ]);
  return new Core(module);
}
