import { defineConfig } from 'vitest/config';

// End-to-end tests: the built web/dist, served on a free loopback port, in the system Chromium.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    testTimeout: 30_000,
    hookTimeout: 60_000,
  },
});
