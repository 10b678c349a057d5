import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';

// A tools/call with a different set-up each time (the headline: an assistant's calls differ)
// against one call of the echo server's tool, taken in turns in one run; the worked example
// repeated (which the server's one-entry cache serves) for information; and each server's start-up to its first answer (the initialize result;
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
const { client: mqRepeated } = await connect(motoquill);
const sketch = await mq.callTool({ name: 'generate_simplefoc_code', arguments: workedExample });
const sketchText = (sketch.structuredContent as { sketch?: string } | undefined)?.sketch ?? '';
if (sketchText.split('\n').length !== 74) throw new Error('the worked example did not give its 74-line sketch');
const echoArgs = { text: sketchText }; // the same answer size, so the floor carries the same bytes

// Set-ups that differ from one call to the next in a few values each, as an assistant's
// successive calls do: pole pairs, pins, tuning and limits drawn in turn from small tables.
// prettier-ignore
const variations: Record<string, string[]> = {
  polePairs: ['7', '11', '14', '4', '21'], pwmA: ['9', '3', '5'], pwmB: ['10', '6'], pwmC: ['11', '13', '12', '8'],
  psuVoltage: ['12', '24', '16.8'], pVel: ['0.2', '0.5', '0.1', '1'], iVel: ['20', '10', '5'], velFilter: ['0.01', '0.02', '0.005'],
  voltageLimit: ['6', '12', '3'], velocityLimit: ['20', '40', '_2PI * 5'],
};
const setUps = Array.from({ length: 60 }, (_, i) => {
  const setUp: Record<string, unknown> = { ...workedExample };
  for (const [name, values] of Object.entries(variations)) setUp[name] = values[i % values.length]!;
  return setUp;
});
const callMs = { varied: [] as number[], echo: [] as number[], repeated: [] as number[] };
for (let i = 0; i < 200; i++) {
  await timeCall(mq, 'generate_simplefoc_code', setUps[i % setUps.length]!);
  await timeCall(ec, 'echo', echoArgs);
}
for (let i = 0; i < calls; i++) {
  callMs.varied.push(await timeCall(mq, 'generate_simplefoc_code', setUps[i % setUps.length]!));
  callMs.echo.push(await timeCall(ec, 'echo', echoArgs));
  callMs.repeated.push(await timeCall(mqRepeated, 'generate_simplefoc_code', workedExample));
}
await mq.close();
await ec.close();
await mqRepeated.close();

const row = (label: string, ours: number, floor: number, goal?: number) =>
  `${label.padEnd(32)} ${ours.toFixed(3).padStart(9)} ms  ${floor.toFixed(3).padStart(9)} ms  ${(ours / floor).toFixed(2).padStart(5)}x  ${goal ? `(goal ${goal}x)` : '(for information)'}`;
console.log(`${''.padEnd(32)} ${'motoquill'.padStart(12)} ${'echo'.padStart(12)}  ratio`);
console.log(row(`tools/call, varied (median of ${calls})`, median(callMs.varied), median(callMs.echo), 1.5));
console.log(row('tools/call, one call repeated', median(callMs.repeated), median(callMs.echo)));
console.log(row(`start-up (median of ${starts})`, median(startMs.motoquill), median(startMs.echo), 2));
console.log(row('start to first tool answer', median(firstToolMs.motoquill), median(firstToolMs.echo)));
