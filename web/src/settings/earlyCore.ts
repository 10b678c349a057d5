// The index document starts compiling the core's wasm file from its head, while the page's
// script is still on its way; loadCore.ts takes the compiled module from this global.
export const earlyCoreGlobal = '__motoquillCore';

// The head's inline script: a promise of the compiled module, or of undefined where streaming
// compilation is missing or refused (loadCore.ts then compiles the file itself).
export function earlyCoreScript(wasmUrl: string): string {
  const url = JSON.stringify(wasmUrl);
  return (
    `self.${earlyCoreGlobal} = typeof WebAssembly.compileStreaming === 'function' ? ` +
    `WebAssembly.compileStreaming(fetch(${url}, { credentials: 'same-origin' })).catch(() => undefined) : undefined;`
  );
}
