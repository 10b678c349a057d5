import { defineConfig } from 'vitest/config';

// The tests start the built server (dist/) as a child process, as an assistant would.
export default defineConfig({
  test: {
    include: ['test/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
