import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';

// One tools/call of the worked example against one call of the echo server's tool, taken in
// turns in one run, and each server's start-up to its first answer (the initialize result;
// the core loads meanwhile, so the time to the first tool answer is shown as well).
// Run from mcp/ after the builds (npm run bench).
const root = fileURLToPath(new URL('../..', import.meta.url));
const motoquill = { command: process.execPath, args: ['mcp/dist/motoquill-mcp.mjs'], cwd: root };
const echo = { command: process.execPath, args: ['mcp/bench-dist/echo-server.mjs'], cwd: root };
const workedExample = JSON.parse(readFileSync(`${root}/examples/worked-example.json`, 'utf8')) as Record<string, unknown>;

const calls = Number(process.env.BENCH_CALLS ?? 2000);
const starts = Number(process.env.BENCH_STARTS ?? 30);

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid]! : (sorted[mid - 1]! + sorted[mid]!) / 2;
}

async function connect(server: typeof motoquill): Promise<{ client: Client; ms: number }> {
  const client = new Client({ name: 'motoquill-bench', version: '1.0.0' });
  const started = performance.now();
  await client.connect(new StdioClientTransport({ ...server, stderr: 'inherit' }));
  return { client, ms: performance.now() - started };
}

async function timeCall(client: Client, name: string, args: Record<string, unknown>): Promise<number> {
  const started = performance.now();
  const result = await client.callTool({ name, arguments: args });
  const ms = performance.now() - started;
  if (result.isError) throw new Error(`${name} failed: ${JSON.stringify(result.content)}`);
  return ms;
}

// Start-up: from spawning the server to its initialize answer, and on to its first tool answer.
const startMs = { motoquill: [] as number[], echo: [] as number[] };
const firstToolMs = { motoquill: [] as number[], echo: [] as number[] };
for (let i = 0; i < starts; i++) {
  for (const [key, server, tool, args] of [
    ['motoquill', motoquill, 'generate_simplefoc_code', workedExample],
    ['echo', echo, 'echo', { text: 'x' }],
  ] as const) {
    const { client, ms } = await connect(server);
    startMs[key].push(ms);
    firstToolMs[key].push(ms + (await timeCall(client, tool, args)));
    await client.close();
  }
}

const { client: mq } = await connect(motoquill);
const { client: ec } = await connect(echo);
const { client: mqAlternating } = await connect(motoquill);
const sketch = await mq.callTool({ name: 'generate_simplefoc_code', arguments: workedExample });
const sketchText = (sketch.structuredContent as { sketch?: string } | undefined)?.sketch ?? '';
if (sketchText.split('\n').length !== 74) throw new Error('the worked example did not give its 74-line sketch');
const echoArgs = { text: sketchText }; // the same answer size, so the floor carries the same bytes

// The server imports only what differs from its previous call, so repeating one call is its
// best case; a second series, on a server of its own, alternates two set-ups that differ in
// most values.
const otherSetUp = {
  ...workedExample,
  polePairs: '11',
  pwmA: '3',
  pwmB: '5',
  pwmC: '6',
  enable3pwm: '7',
  psuVoltage: '24',
  i2cSensorType: 'as5048',
  pVel: '0.5',
  iVel: '10',
  velFilter: '0.02',
  voltageLimit: '12',
  velocityLimit: '40',
  commander: false,
};
const callMs = { motoquill: [] as number[], echo: [] as number[], alternating: [] as number[] };
for (let i = 0; i < 200; i++) {
  await timeCall(mq, 'generate_simplefoc_code', workedExample);
  await timeCall(ec, 'echo', echoArgs);
}
for (let i = 0; i < calls; i++) {
  callMs.motoquill.push(await timeCall(mq, 'generate_simplefoc_code', workedExample));
  callMs.echo.push(await timeCall(ec, 'echo', echoArgs));
  callMs.alternating.push(await timeCall(mqAlternating, 'generate_simplefoc_code', i % 2 ? workedExample : otherSetUp));
}
await mq.close();
await ec.close();
await mqAlternating.close();

const row = (label: string, ours: number, floor: number, goal?: number) =>
  `${label.padEnd(32)} ${ours.toFixed(3).padStart(9)} ms  ${floor.toFixed(3).padStart(9)} ms  ${(ours / floor).toFixed(2).padStart(5)}x  ${goal ? `(goal ${goal}x)` : '(for information)'}`;
console.log(`${''.padEnd(32)} ${'motoquill'.padStart(12)} ${'echo'.padStart(12)}  ratio`);
console.log(row(`tools/call (median of ${calls})`, median(callMs.motoquill), median(callMs.echo), 1.5));
console.log(row('tools/call, set-ups alternating', median(callMs.alternating), median(callMs.echo)));
console.log(row(`start-up (median of ${starts})`, median(startMs.motoquill), median(startMs.echo), 2));
console.log(row('start to first tool answer', median(firstToolMs.motoquill), median(firstToolMs.echo)));
