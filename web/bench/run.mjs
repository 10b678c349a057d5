// Runs a TypeScript benchmark script in Node through Vite's module runner, so benchmarks can
// share the end-to-end helpers without a build step of their own.
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const script = process.argv[2];
if (!script) {
  console.error('usage: node bench/run.mjs <benchmark.ts>');
  process.exit(2);
}
const webDir = fileURLToPath(new URL('..', import.meta.url));
await runnerImport(script, { root: webDir, configFile: false, logLevel: 'warn' });
