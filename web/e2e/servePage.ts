import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Server } from 'node:http';
// @ts-expect-error the server script is plain JavaScript
import { startStaticServer } from '../scripts/staticServer.mjs';

export const distDir = fileURLToPath(new URL('../dist', import.meta.url));

// Serves the already built page on a free loopback port; it builds nothing itself.
export async function servePage(): Promise<{ url: string; close: () => Promise<void> }> {
  if (!existsSync(distDir)) throw new Error(`${distDir} is missing: build the page first (make web)`);
  const { server, url } = (await startStaticServer({ root: distDir })) as { server: Server; url: string };
  return { url, close: () => new Promise((done) => server.close(() => done())) };
}
