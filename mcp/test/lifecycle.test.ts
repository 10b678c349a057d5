import { spawn, spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
// @ts-expect-error the start script is plain JavaScript
import { buildInputs, bundleFile, bundleInputsFile, staleness } from '../scripts/start.mjs';
import { initializeLine, initializedLine, mcpDir, repoDir, serverBundle, toolCallLine, workedExample } from './serverProcess';

// How the server starts and ends: every request read before its input ends is answered, a
// closed output ends it quietly, signals end it also when npm started it, and `npm start`
// never starts a bundle older than its inputs.

interface Run {
  stdout: string;
  stderr: string;
  status: number | null;
}

function runServer(input: string): Run {
  const run = spawnSync(process.execPath, [serverBundle], { input, encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
  return { stdout: run.stdout, stderr: run.stderr, status: run.status };
}

const answersOf = (stdout: string) =>
  stdout
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line) as { id: unknown; result?: unknown });
const workedCall = (id: number) => toolCallLine(id, JSON.stringify(workedExample));

describe('the end of the input', () => {
  it('answers the call and the ping sent before it, then exits 0', () => {
    const run = runServer([initializeLine, initializedLine, workedCall(1), '{"jsonrpc":"2.0","id":2,"method":"ping"}', ''].join('\n'));
    expect(answersOf(run.stdout).map((answer) => answer.id)).toEqual(expect.arrayContaining([0, 1, 2]));
    expect(answersOf(run.stdout)).toHaveLength(3);
    expect([run.status, run.stderr]).toEqual([0, '']);
  });

  it('answers 200 calls that came all at once', () => {
    const calls = Array.from({ length: 200 }, (_, i) => workedCall(i + 1));
    const run = runServer([initializeLine, initializedLine, ...calls, ''].join('\n'));
    const answers = answersOf(run.stdout).filter((answer) => answer.id !== 0);
    expect(answers.map((answer) => answer.id).sort((a, b) => Number(a) - Number(b))).toEqual(calls.map((_, i) => i + 1));
    expect([run.status, run.stderr]).toEqual([0, '']);
  });

  it('does not wait for the answer of a cancelled request', () => {
    const cancel = JSON.stringify({ jsonrpc: '2.0', method: 'notifications/cancelled', params: { requestId: 1 } });
    const run = runServer([initializeLine, initializedLine, workedCall(1), cancel, ''].join('\n'));
    expect(run.status).toBe(0);
  });
});

// Resolves when the child's output has closed, that is when the server is gone.
function outputClosed(child: ReturnType<typeof spawn>, what: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`waited 30 s for ${what}`)), 30_000);
    child.stdout!.on('close', () => {
      clearTimeout(timer);
      resolve();
    });
  });
}

function firstLine(child: ReturnType<typeof spawn>): Promise<string> {
  return new Promise((resolve, reject) => {
    let text = '';
    let stderr = '';
    child.stderr!.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
    child.stdout!.on('data', (chunk: Buffer) => {
      text += chunk.toString();
      if (text.includes('\n')) resolve(text.slice(0, text.indexOf('\n')));
    });
    child.stdout!.on('close', () => reject(new Error(`the server ended before its first answer: ${stderr}`)));
  });
}

describe('a closed output', () => {
  it('ends the server quietly, with answers still to write', async () => {
    const child = spawn(process.execPath, [serverBundle]);
    let stderr = '';
    child.stderr.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
    child.stdin.write(`${initializeLine}\n${initializedLine}\n`);
    await firstLine(child);
    child.stdout.destroy();
    const exited = new Promise<number | null>((resolve) => child.once('exit', (code) => resolve(code)));
    for (let i = 1; i <= 50; i++) child.stdin.write(`${workedCall(i)}\n`);
    expect(await exited).toBe(0);
    expect(stderr).toBe('');
  });

  it('on a full pipe, keeps every answer waiting without a warning', async () => {
    const child = spawn(process.execPath, [serverBundle]);
    let stderr = '';
    child.stderr.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
    child.stdout.pause();
    const calls = Array.from({ length: 100 }, (_, i) => workedCall(i + 1));
    child.stdin.end([initializeLine, initializedLine, ...calls, ''].join('\n'));
    // Read nothing until the input is taken in and the answers have backed up.
    await new Promise((resolve) => child.stdin.once('finish', resolve));
    let stdout = '';
    child.stdout.on('data', (chunk: Buffer) => (stdout += chunk.toString()));
    child.stdout.resume();
    await outputClosed(child, 'the server to write its answers and end');
    expect(answersOf(stdout)).toHaveLength(101);
    expect(stderr).toBe('');
  });
});

describe('npm start', () => {
  it.each(['SIGINT', 'SIGTERM'] as const)('ends the server on %s to npm', async (signal) => {
    const npm = spawn('npm', ['--silent', 'start'], { cwd: mcpDir });
    npm.stdin.write(`${initializeLine}\n`);
    expect(JSON.parse(await firstLine(npm))).toMatchObject({ id: 0, result: { serverInfo: { name: 'motoquill' } } });
    const closed = outputClosed(npm, `the server to end after ${signal} to npm`);
    npm.kill(signal);
    await closed;
  });

  describe('the freshness check', () => {
    const tree = mkdtempSync(join(tmpdir(), 'motoquill-mcp-start-'));
    afterAll(() => rmSync(tree, { recursive: true, force: true }));
    const at = (seconds: number) => new Date(Date.UTC(2024, 0, 1, 0, 0, seconds));
    const file = (path: string, seconds: number) => {
      mkdirSync(join(tree, path, '..'), { recursive: true });
      writeFileSync(join(tree, path), '');
      utimesSync(join(tree, path), at(seconds), at(seconds));
    };

    it('covers the build inputs that are not bundled', () => {
      for (const input of ['web/scripts', 'mcp/package-lock.json', 'mcp/vite.config.ts', 'core']) expect(buildInputs).toContain(input);
    });

    it('refuses a bundle older than any input, bundled or not, and names it', () => {
      const inputs = ['mcp/src/main.ts', 'web/src/form/model/index.ts'];
      expect(staleness(tree)).toBe('the server is not built');
      for (const input of buildInputs) file(input.includes('.') ? input : `${input}/a.txt`, 1);
      for (const input of inputs) file(input, 1);
      file(bundleInputsFile, 1);
      writeFileSync(join(tree, bundleInputsFile), JSON.stringify(inputs));
      file(bundleFile, 5);
      expect(staleness(tree)).toBeUndefined();
      for (const changed of [
        'web/scripts/coreTables.mjs',
        'mcp/package-lock.json',
        'web/src/form/model/index.ts',
        'core/src/deep/rows.inc',
      ]) {
        file(changed, 9);
        expect(staleness(tree)).toBe(`${changed} changed after the server was built`);
        file(changed, 1);
      }
    });

    it('is satisfied by the checkout as built', () => {
      expect(staleness(repoDir.replace(/\/$/, ''))).toBeUndefined();
    });

    it('ends npm start with what to run instead of starting a stale server', () => {
      const copy = join(tree, 'copy');
      cpSync(join(mcpDir, 'scripts'), join(copy, 'mcp/scripts'), { recursive: true });
      const run = spawnSync(process.execPath, [join(copy, 'mcp/scripts/start.mjs')], { input: '', encoding: 'utf8' });
      expect(run.status).toBe(1);
      expect(run.stdout).toBe('');
      expect(run.stderr).toMatch(/the server is not built; build it once with `make mcp`/);
    });
  });
});
