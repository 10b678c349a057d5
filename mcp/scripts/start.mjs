// `npm start` in a checkout: runs the built server, and only a server built from the sources
// as they are. It never builds (a build takes about a minute, beyond the time an assistant
// waits for its first answer): when the bundle is missing or older than any of its inputs it
// says what to run and ends. Standard output belongs to the protocol; messages go to standard
// error.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const mcpDir = resolve(fileURLToPath(new URL('..', import.meta.url)));

// What the bundle is made of beyond the modules it bundles (listed by the build in
// dist/bundle-inputs.json): the build's own configuration and scripts, the locked
// dependencies, and the core's sources and build files, from which the WebAssembly comes.
export const buildInputs = [
  'mcp/package.json',
  'mcp/package-lock.json',
  'mcp/tsconfig.json',
  'mcp/vite.config.ts',
  'web/scripts',
  'core',
  'CMakeLists.txt',
  'cmake',
  'LICENSE',
];

export const bundleFile = 'mcp/dist/motoquill-mcp.mjs';
export const bundleInputsFile = 'mcp/dist/bundle-inputs.json';

function newest(repoDir, path) {
  const full = join(repoDir, path);
  if (!existsSync(full)) return { path, time: Infinity }; // a missing input: the build is of another tree
  const info = statSync(full);
  if (!info.isDirectory()) return { path, time: info.mtimeMs };
  let found = { path, time: 0 };
  for (const name of readdirSync(full)) {
    const inner = newest(repoDir, join(path, name));
    if (inner.time > found.time) found = inner;
  }
  return found;
}

// Why the bundle cannot be started as it is, or undefined when it is up to date.
export function staleness(repoDir) {
  const bundle = join(repoDir, bundleFile);
  const listed = join(repoDir, bundleInputsFile);
  if (!existsSync(bundle) || !existsSync(listed)) return 'the server is not built';
  const built = statSync(bundle).mtimeMs;
  const inputs = [...JSON.parse(readFileSync(listed, 'utf8')), ...buildInputs];
  for (const input of inputs) {
    const { path, time } = newest(repoDir, input);
    if (time > built) return time === Infinity ? `${path} is missing` : `${path} changed after the server was built`;
  }
  return undefined;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const repoDir = resolve(mcpDir, '..');
  const stale = staleness(repoDir);
  if (stale) {
    console.error(
      `motoquill-mcp: ${stale}; build it once with \`make mcp\` in ${repoDir} (or \`npm run build\` in mcp/ after \`make build\`), then start again.`,
    );
    process.exit(1);
  }
  await import(pathToFileURL(join(repoDir, bundleFile)).href);
}
