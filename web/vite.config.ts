import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { defineConfig } from 'vitest/config';
import type { Plugin } from 'vite';
import solid from 'vite-plugin-solid';
import { earlyCoreScript } from './src/settings/earlyCore';
// @ts-expect-error the build script is plain JavaScript
import { thirdPartyNotices } from './scripts/notices.mjs';
// @ts-expect-error the build script is plain JavaScript
import { writeCoreTables } from './scripts/coreTables.mjs';
// @ts-expect-error the build script is plain JavaScript
import { coreWasmDir as wasmDir } from './scripts/coreWasmDir.mjs';

const webDir = fileURLToPath(new URL('.', import.meta.url));

// The core's names as types, fresh for every dev server, build and test run.
writeCoreTables();

// The core's WebAssembly build, for the build and the tests.
export const coreWasmDir: string = wasmDir;

// The index document fetches the core's wasm file and compiles it as it streams in, from an
// inline script at the top of its head: its download and compilation run beside the page
// script's instead of after it. (The script is the preload: a preload link would only start
// the same download a moment earlier, and the head's links are those of the frame.)
function startCoreEarly(): Plugin {
  let base = '/';
  return {
    name: 'start-core-early',
    apply: 'build',
    configResolved(config) {
      base = config.base;
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, context) {
        const wasm = Object.keys(context.bundle ?? {}).find((file) => file.endsWith('.wasm'));
        if (!wasm) return html;
        const href = `${base}${wasm}`;
        // Right after the character set, which must come first.
        const charset = /<meta charset="[^"]*" \/>/;
        if (!charset.test(html)) throw new Error('index.html has no <meta charset> to start the core after');
        return html.replace(charset, (tag) => `${tag}\n    <script>${earlyCoreScript(href)}</script>`);
      },
    },
  };
}

// The page script's functions nearly all run while the page starts (hydration calls each
// component), so the script asks V8 to compile them all while it streams in, on a background
// thread, instead of one by one on the main thread at their first call (V8's explicit compile
// hints; other engines read a comment). The comment must open the file, so it is added after
// minification.
const compileHint = '//# allFunctionsCalledOnLoad\n';

function compileAllFunctionsOnLoad(): Plugin {
  return {
    name: 'compile-all-functions-on-load',
    apply: 'build',
    generateBundle(_options, bundle) {
      for (const chunk of Object.values(bundle)) {
        if (chunk.type === 'chunk' && chunk.isEntry) chunk.code = compileHint + chunk.code;
      }
    },
  };
}

export default defineConfig(({ mode }) => ({
  // Hydratable output, for the page prerendered at build time; tests keep plain DOM output.
  plugins: [
    solid({ ssr: mode !== 'test' }),
    thirdPartyNotices({ webDir, coreDir: coreWasmDir, product: 'Motoquill' }),
    startCoreEarly(),
    compileAllFunctionsOnLoad(),
  ],
  resolve: {
    alias: {
      '@motoquill-core': coreWasmDir,
      // Only the two font files that fonts.css names are copied into the build.
      '@roboto-files': resolve(webDir, 'node_modules/@fontsource-variable/roboto/files'),
    },
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    // Fonts and the wasm file stay separate files so the host can cache and compress them.
    assetsInlineLimit: 0,
  },
  server: { host: '127.0.0.1' },
  preview: { host: '127.0.0.1' },
  test: {
    include: ['src/**/*.test.{ts,tsx}', 'scripts/**/*.test.mjs'],
    environment: 'node',
    // The equivalence tables run thousands of highlights; a loaded machine must not fail them.
    testTimeout: 30_000,
  },
}));
