import { spawn, spawnSync, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport, type StdioServerParameters } from '@modelcontextprotocol/sdk/client/stdio.js';

export const mcpDir = fileURLToPath(new URL('..', import.meta.url));
export const repoDir = fileURLToPath(new URL('../..', import.meta.url));
export const serverBundle = `${mcpDir}dist/motoquill-mcp.mjs`;
export const toolName = 'generate_simplefoc_code';
export const projectToolName = 'generate_simplefoc_project';

if (!existsSync(serverBundle)) throw new Error(`${serverBundle} is missing: build it first (make mcp)`);

export const workedExample = JSON.parse(readFileSync(`${repoDir}examples/worked-example.json`, 'utf8')) as Record<string, unknown>;

// Set-ups the tests build on: an open-loop BLDC motor on a 3-PWM driver and a stepper motor on
// a 4-PWM driver, both without a sensor.
export const openLoopBldc = {
  motorType: 'bldc',
  polePairs: '7',
  pwmDriverType: '3pwm',
  pwmA: '9',
  pwmB: '10',
  pwmC: '11',
  sensorType: 'nones',
};
// prettier-ignore
export const openLoopStepper = { motorType: 'stepper', polePairs: '50', pwmDriverType: '4pwm', pwm1a: '5', pwm1b: '6', pwm2a: '9', pwm2b: '10', sensorType: 'nones' };

// A settings file of the arguments, with the members Import requires.
export const asFile = (args: Record<string, unknown>) => ({ motorType: null, driverBoard: 'other', sensorType: null, ...args });

// The core's own answer for a settings file, from the command-line tool the build makes: the
// sketch, or with --export the settings file after the import.
export function coreCli(settings: Record<string, unknown>, ...options: string[]): string {
  const cli = `${process.env.MOTOQUILL_BIN_DIR ?? `${repoDir}build/bin`}/motoquill-sketch`;
  const run = spawnSync(cli, options, { input: JSON.stringify(settings), encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${cli} failed: ${run.error?.message ?? run.stderr}`);
  return run.stdout.replace(/\n$/, '');
}

export const sketchFromCli = (settings: Record<string, unknown>): string => coreCli(settings);

// The command-line tool's sketch of a settings file's very text.
export function sketchFromCliText(text: string): string {
  const cli = `${process.env.MOTOQUILL_BIN_DIR ?? `${repoDir}build/bin`}/motoquill-sketch`;
  const run = spawnSync(cli, [], { input: text, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${cli} failed: ${run.error?.message ?? run.stderr}`);
  return run.stdout.replace(/\n$/, '');
}

export const initializeLine = JSON.stringify({
  jsonrpc: '2.0',
  id: 0,
  method: 'initialize',
  params: { protocolVersion: '2025-06-18', capabilities: {}, clientInfo: { name: 'motoquill-mcp-tests', version: '1.0.0' } },
});
export const initializedLine = JSON.stringify({ jsonrpc: '2.0', method: 'notifications/initialized' });

// A tools/call line whose arguments are the given JSON text, as a client wrote it.
export const toolCallLine = (id: number, argumentsText: string): string =>
  `{"jsonrpc":"2.0","id":${id},"method":"tools/call","params":{"name":"${toolName}","arguments":${argumentsText}}}`;

// A real MCP client on the server started as a child process; its standard error is kept.
export async function connectClient(server: StdioServerParameters = { command: process.execPath, args: [serverBundle] }) {
  const transport = new StdioClientTransport({ ...server, stderr: 'pipe' });
  let stderr = '';
  transport.stderr?.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  const client = new Client({ name: 'motoquill-mcp-tests', version: '1.0.0' });
  await client.connect(transport);
  return { client, stderr: () => stderr };
}

// The server on raw pipes, for what a client library would not send: one line in, the next
// line of standard output back.
export class RawServer {
  readonly child: ChildProcessWithoutNullStreams;
  private readonly lines: string[] = [];
  private waiting: ((line: string) => void) | undefined;

  constructor(command: string = process.execPath, args: string[] = [serverBundle], cwd?: string) {
    this.child = spawn(command, args, { cwd });
    createInterface({ input: this.child.stdout }).on('line', (line) => {
      if (this.waiting) {
        const deliver = this.waiting;
        this.waiting = undefined;
        deliver(line);
      } else this.lines.push(line);
    });
  }

  send(text: string): void {
    this.child.stdin.write(`${text}\n`);
  }

  next(): Promise<object> {
    return this.nextLine().then((line) => JSON.parse(line) as object);
  }

  nextLine(): Promise<string> {
    const line = this.lines.shift();
    if (line !== undefined) return Promise.resolve(line);
    return new Promise((resolve) => (this.waiting = resolve));
  }

  exited(): Promise<number | null> {
    if (this.child.exitCode !== null) return Promise.resolve(this.child.exitCode);
    return new Promise((resolve) => this.child.once('exit', (code) => resolve(code)));
  }

  stop(): void {
    this.child.kill();
  }
}
