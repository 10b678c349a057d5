import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chromium, type Browser } from 'playwright-core';

// The system's Chromium: MOTOQUILL_CHROMIUM if set, else the one on PATH, else Debian's.
export function chromiumPath(): string {
  const fromEnv = process.env.MOTOQUILL_CHROMIUM;
  if (fromEnv) return fromEnv;
  try {
    const onPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    if (onPath && existsSync(onPath)) return onPath;
  } catch {
    // not on PATH
  }
  return '/usr/bin/chromium';
}

// Flags for a machine without outside network access.
const closedNetworkFlags = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

export function launchChromium(extraFlags: readonly string[] = []): Promise<Browser> {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: [...closedNetworkFlags, ...extraFlags] });
}
