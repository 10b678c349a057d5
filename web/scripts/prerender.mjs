// Renders the page once into dist/index.html, so every text shows before the page script
// runs. Runs after both builds: the client into dist/, the server entry into dist-ssr/.
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const webDir = fileURLToPath(new URL('..', import.meta.url));
const wasmDir = resolve(webDir, process.env.MOTOQUILL_WASM_DIR ?? '../build/wasm');
const indexFile = join(webDir, 'dist/index.html');
const serverDir = join(webDir, 'dist-ssr');

// The core's glue expects CommonJS globals when it finds itself in Node.
globalThis.__dirname = wasmDir;
globalThis.require = createRequire(join(wasmDir, 'motoquill-core.mjs'));

const { default: createMotoquillCore } = await import(pathToFileURL(join(wasmDir, 'motoquill-core.mjs')).href);
const coreModule = await createMotoquillCore({ wasmBinary: readFileSync(join(wasmDir, 'motoquill-core.wasm')) });
const { renderPage } = await import(pathToFileURL(join(serverDir, 'entry-server.js')).href);
const { head, body } = renderPage(coreModule);

const template = readFileSync(indexFile, 'utf8');
if (!template.includes('<!--page-head-->') || !template.includes('<!--page-body-->')) {
  throw new Error(`${indexFile} has no page placeholders: was it prerendered already?`);
}
writeFileSync(indexFile, template.replace('<!--page-head-->', head).replace('<!--page-body-->', body));
rmSync(serverDir, { recursive: true, force: true });
console.log(`prerendered ${indexFile}`);
