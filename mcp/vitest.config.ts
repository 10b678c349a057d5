import { defineConfig } from 'vitest/config';
import { coreWasmDir } from './vite.config';

// The tests start the built server (dist/) as a child process, as an assistant would; a few
// load the core's WebAssembly build directly.
export default defineConfig({
  resolve: { alias: { '@motoquill-core': coreWasmDir } },
  test: {
    include: ['test/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
