// Renders the page once into dist/index.html, so every text shows before the page script
// runs, and writes dist/404.html from the same template: the same head, an empty page that
// the script fills by its address. Runs after both builds: the client into dist/, the server
// entry into dist-ssr/.
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { coreWasmDir } from './coreWasmDir.mjs';

const webDir = fileURLToPath(new URL('..', import.meta.url));
const indexFile = join(webDir, 'dist/index.html');
const notFoundFile = join(webDir, 'dist/404.html');
const serverDir = join(webDir, 'dist-ssr');

// The core file as the page loads it, the one wasm file of the client build: the recorded start
// state takes both its key and its answers from it.
const wasmFiles = readdirSync(join(webDir, 'dist/assets')).filter((name) => name.endsWith('.wasm'));
if (wasmFiles.length !== 1) throw new Error(`expected one wasm file in dist/assets, found ${wasmFiles.length}`);
const { default: createMotoquillCore } = await import(pathToFileURL(join(coreWasmDir, 'motoquill-core.mjs')).href);
const coreModule = await createMotoquillCore({ wasmBinary: readFileSync(join(webDir, 'dist/assets', wasmFiles[0])) });
const { renderPage, documentHeadMarkup } = await import(pathToFileURL(join(serverDir, 'entry-server.js')).href);
const { head, body } = renderPage(coreModule, `/assets/${wasmFiles[0]}`);

const template = readFileSync(indexFile, 'utf8');
const slots = ['<!--document-head-->', '<!--page-head-->', '<!--page-body-->'];
if (!slots.every((slot) => template.includes(slot))) {
  throw new Error(`${indexFile} lacks one of ${slots.join(', ')}: was it prerendered already?`);
}
// Replaced by functions, so a "$" in the markup is never read as a replacement pattern.
const fill = (pageHead, pageBody) =>
  template
    .replace('<!--document-head-->', () => documentHeadMarkup())
    .replace('<!--page-head-->', () => pageHead)
    .replace('<!--page-body-->', () => pageBody);
writeFileSync(indexFile, fill(head, body));
writeFileSync(notFoundFile, fill('', ''));
rmSync(serverDir, { recursive: true, force: true });
console.log(`prerendered ${indexFile}, wrote ${notFoundFile}`);
