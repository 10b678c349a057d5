import { copyFileSync, existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';

const mcpDir = fileURLToPath(new URL('.', import.meta.url));

// The core's WebAssembly build, as for the page: the folder with motoquill-core.mjs and .wasm.
const coreWasmDir = resolve(mcpDir, process.env.MOTOQUILL_WASM_DIR ?? '../build/wasm');

// The wasm file goes beside the bundle, which reads it from there at start.
function coreWasmBesideBundle(outDir: string): Plugin {
  const wasm = resolve(coreWasmDir, 'motoquill-core.wasm');
  return {
    name: 'motoquill-core-wasm',
    buildStart() {
      if (!existsSync(wasm)) this.error(`${wasm} is missing: build the core first (make build), or set MOTOQUILL_WASM_DIR`);
    },
    writeBundle() {
      copyFileSync(wasm, resolve(mcpDir, outDir, 'motoquill-core.wasm'));
    },
  };
}

// One self-contained ES module per build, SDK and core included: the package needs no
// dependencies at install and fetches nothing at run time. The benchmark's two programs, the
// echo server it compares with and its runner, are built the same way into bench-dist
// (`--mode echo`, `--mode bench`).
const entries: Record<string, { name: string; source: string; outDir: string }> = {
  production: { name: 'motoquill-mcp', source: 'src/main.ts', outDir: 'dist' },
  echo: { name: 'echo-server', source: 'bench/echoServer.ts', outDir: 'bench-dist' },
  bench: { name: 'bench', source: 'bench/bench.ts', outDir: 'bench-dist' },
};

export default defineConfig(({ mode }) => {
  const entry = entries[mode];
  if (!entry) throw new Error(`no build for mode ${mode}`);
  return {
    resolve: { alias: { '@motoquill-core': coreWasmDir } },
    plugins: mode === 'production' ? [coreWasmBesideBundle(entry.outDir)] : [],
    ssr: { noExternal: true, target: 'node' },
    build: {
      ssr: entry.source,
      outDir: entry.outDir,
      emptyOutDir: false,
      target: 'node18',
      minify: true,
      reportCompressedSize: false,
      rollupOptions: {
        // zod's sources carry pure-call comments where Rollup cannot use them; harmless.
        onwarn(warning, warn) {
          if (warning.code !== 'INVALID_ANNOTATION') warn(warning);
        },
        output: { entryFileNames: `${entry.name}.mjs`, inlineDynamicImports: true, banner: '#!/usr/bin/env node' },
      },
    },
  };
});
