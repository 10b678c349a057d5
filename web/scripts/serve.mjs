// `npm run serve`: the built page on http://127.0.0.1:PORT (default 4173).
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { startStaticServer } from './staticServer.mjs';

const root = fileURLToPath(new URL('../dist', import.meta.url));
if (!existsSync(root)) {
  console.error('web/dist does not exist yet: run `make web` first.');
  process.exit(1);
}
const port = Number(process.env.PORT ?? 4173);
const { url } = await startStaticServer({ root, port });
console.log(`Motoquill page served at ${url}/ (Ctrl+C stops)`);
