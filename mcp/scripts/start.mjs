// `npm start` in a checkout: builds the server first when the bundle is missing or older than
// what it is made of (through `make mcp`, which also builds the core), then runs it. Standard
// output belongs to the protocol, so the build writes to standard error.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const mcpDir = resolve(fileURLToPath(new URL('..', import.meta.url)));
const repoDir = resolve(mcpDir, '..');
const bundle = join(mcpDir, 'dist/motoquill-mcp.mjs');
const inputs = ['mcp/src', 'mcp/package.json', 'mcp/vite.config.ts', 'web/src', 'web/public/mcp.json', 'core'];

function newestChange(path) {
  if (!existsSync(path)) return 0;
  const info = statSync(path);
  if (!info.isDirectory()) return info.mtimeMs;
  return Math.max(0, ...readdirSync(path).map((name) => newestChange(join(path, name))));
}

const built = existsSync(bundle) ? statSync(bundle).mtimeMs : -1;
if (built < Math.max(...inputs.map((input) => newestChange(join(repoDir, input))))) {
  console.error('motoquill-mcp: building the server (make mcp) ...');
  const make = spawnSync('make', ['--no-print-directory', '-C', repoDir, 'mcp'], { stdio: ['ignore', 2, 2] });
  if (make.status !== 0) {
    console.error('motoquill-mcp: the build failed; see the messages above');
    process.exit(1);
  }
}
await import(pathToFileURL(bundle).href);
