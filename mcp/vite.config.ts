import { copyFileSync, existsSync, realpathSync, rmSync } from 'node:fs';
import { isAbsolute, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
// @ts-expect-error the page's build scripts are plain JavaScript
import { noticesFileName, noticesText } from '../web/scripts/notices.mjs';
// @ts-expect-error the page's build scripts are plain JavaScript
import { coreWasmDir as namedWasmDir } from '../web/scripts/coreWasmDir.mjs';

const mcpDir = fileURLToPath(new URL('.', import.meta.url));

// The core's WebAssembly build, as for the page: the folder with motoquill-core.mjs and .wasm.
export const coreWasmDir = existsSync(namedWasmDir) ? realpathSync(namedWasmDir) : namedWasmDir;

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
      // The product's licence at the package's root, where npm and licence scanners look.
      copyFileSync(resolve(mcpDir, '../LICENSE'), resolve(mcpDir, 'LICENSE'));
      // Builds before kept it in dist/, where npm would pack it too.
      rmSync(resolve(mcpDir, outDir, 'LICENSE'), { force: true });
    },
  };
}

// The bundle ships the SDK and its dependencies: their notices go beside it, written by the
// page's notices writer from the modules really bundled. Its opening speaks of the page, so its
// first two paragraphs (title, what is shipped) give way to this package's, and the pointer to
// the desktop application's notices goes. The project's own sources need no notice.
const noticesOpening = [
  'Motoquill MCP server (motoquill-mcp): third-party notices',
  [
    'This package bundles the open-source components below: the Model Context Protocol SDK',
    'with the libraries it uses, and the libraries compiled into the WebAssembly core. Each is',
    'listed with its version and declared licence; the licence texts follow.',
  ].join('\n'),
];

function packageNotices(pageNotices: string): string {
  const paragraphs = pageNotices.split('\n\n');
  const desktop = paragraphs.findIndex((p) => p.startsWith("The desktop application's"));
  if (!paragraphs[0]?.endsWith('third-party notices') || desktop < 0) throw new Error('notices: the notices text changed its opening');
  paragraphs.splice(desktop, 1);
  paragraphs.splice(0, 2, ...noticesOpening);
  return paragraphs.join('\n\n');
}

function bundleNotices(): Plugin {
  const repoDir = resolve(mcpDir, '..');
  return {
    name: 'motoquill-mcp-notices',
    generateBundle(_options, bundle) {
      const ids: string[] = [];
      for (const output of Object.values(bundle)) {
        if (output.type !== 'chunk') continue;
        for (const [id, module] of Object.entries(output.modules)) {
          if (module.renderedLength === 0) continue;
          const own =
            isAbsolute(id) && id.startsWith(repoDir + sep) && !id.includes(`${sep}node_modules${sep}`) && !id.startsWith(coreWasmDir + sep);
          if (!own) ids.push(id);
        }
      }
      const text = noticesText({ ids, webDir: mcpDir.replace(/\/$/, ''), coreDir: coreWasmDir, product: 'Motoquill' }) as string;
      this.emitFile({ type: 'asset', fileName: noticesFileName, source: packageNotices(text) });
    },
  };
}

// The files of the repository that the bundle is made of, for `npm start`'s freshness check.
function bundleInputs(): Plugin {
  const repoDir = resolve(mcpDir, '..');
  return {
    name: 'motoquill-mcp-inputs',
    generateBundle(_options, bundle) {
      const files = new Set<string>();
      for (const output of Object.values(bundle)) {
        if (output.type !== 'chunk') continue;
        for (const id of Object.keys(output.modules)) {
          const file = id.split('?')[0]!;
          if (isAbsolute(file) && file.startsWith(repoDir + sep) && !file.includes(`${sep}node_modules${sep}`)) {
            files.add(relative(repoDir, file).split(sep).join('/'));
          }
        }
      }
      this.emitFile({ type: 'asset', fileName: 'bundle-inputs.json', source: `${JSON.stringify([...files].sort(), null, 1)}\n` });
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
    plugins: mode === 'production' ? [coreWasmBesideBundle(entry.outDir), bundleNotices(), bundleInputs()] : [],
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
