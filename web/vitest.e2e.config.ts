import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';
import { coreWasmDir } from './vite.config';

// End-to-end tests: the built web/dist, served on a free loopback port, in the system Chromium;
// the real core in Node where a test compares the page with it.
export default defineConfig({
  resolve: { alias: { '@motoquill-core': coreWasmDir } },
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    testTimeout: 30_000,
    hookTimeout: 60_000,
    // Every worker drives a Chromium of its own: half the cores, at most eight, keeps a busy
    // machine from starving the browsers into time-outs.
    maxWorkers: Math.max(1, Math.min(8, Math.floor(availableParallelism() / 2))),
  },
});
