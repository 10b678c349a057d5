import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { connectClient, repoDir, toolName } from './serverProcess';

// Records drawn the way an assistant might build them (any option of any group, values from a
// small table of good and bad tokens, and again after each answer: missing settings filled in,
// refused ones dropped or given another token), and every sketch answered as a success compiled
// against the interface declarations of the compile check. A refusal must name what it refuses.
const draws = 200;
const rounds = 40;
const seed = Number(process.env.MOTOQUILL_RANDOM_SEED ?? 21);
const compileObjects = `${repoDir}core/tests/sketch_compile/compile_objects.py`;

// Pin names here are only those every board of the check declares: a name the board lacks is
// the user's to choose, beyond what a server can know.
// prettier-ignore
const tokens = [
  '7', '0.5', '12', '2', '-1', '1e-3', '0x36', '1E+2', 'A0', 'A1', 'NOT_SET', "'\\t'", "';'", '_MON_TARGET | _MON_VEL',
  'Direction::CW', ' 9 ', '-64.0f/7.0f', '-64.0/7.0', '_PI_2', '_3PI_2', 'NAN', '-(_2PI + 1) * 2', '12UL', '.5L', '+-3',
  'int', 'true', '--6', '0x1e+1', '2_PI', '(6',
  'seven pairs', '9);\n  evil(', '\t', '1 2', "'", '7;', '08', '9 // pin', '_MON_NONE | _MON_VEL', '12\u2028x', '3.5.1', 'Direction::UP',
];

// mulberry32: a small seeded generator, so a failure can be drawn again.
function generator(start: number): () => number {
  let state = start >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

interface Property {
  type: unknown;
  enum?: unknown[];
}

let client: Client;
let properties: Record<string, Property>;
let boards: string[];
const onBoards = { answered: 0, refused: 0, flashFindings: 0 };
const folder = mkdtempSync(join(tmpdir(), 'motoquill-mcp-random-'));

beforeAll(async () => {
  ({ client } = await connectClient());
  const { tools } = await client.listTools();
  const { board, ...settings } = tools[0]!.inputSchema.properties as Record<string, Property>;
  properties = settings;
  boards = board!.enum as string[];
});
afterAll(async () => {
  await client?.close();
  rmSync(folder, { recursive: true, force: true });
});

const named = (line: string): string | undefined => /^- "([A-Za-z0-9]+)"/.exec(line)?.[1];

const hasCurrentSense = (args: Record<string, unknown>) =>
  (args['currentBoard'] ?? 'other') !== 'other' || ['inline', 'lowside'].includes(args['currentSenseType'] as string);

// The same arguments on a board: refused only for a pin name that board lacks, else the sketch
// with the board's findings, current sensing on an ATmega328P among them.
async function checkOnBoard(args: Record<string, unknown>, board: string, where: string): Promise<void> {
  const result = await client.callTool({ name: toolName, arguments: { ...args, board } });
  const text = (result.content as { text: string }[])[0]!.text;
  if (result.isError) {
    onBoards.refused += 1;
    for (const line of text.split('\n').slice(1)) expect(line, `${where} on ${board}`).toMatch(/is not a pin of the /);
    return;
  }
  onBoards.answered += 1;
  const { findings } = result.structuredContent as { findings: { field: string | null; text: string }[] };
  expect(text, `${where} on ${board}`).toMatch(/^(Checks for this board|No pin problems found for this board\.)/);
  if (hasCurrentSense(args) && (board === 'uno' || board === 'nano')) {
    onBoards.flashFindings += 1;
    expect(
      findings.some((f) => f.text.includes('32 KB')),
      `${where} on ${board}`,
    ).toBe(true);
  }
}

describe('randomised records', () => {
  it(`compile whenever the tool answers with a sketch (seed ${seed})`, async (context) => {
    const random = generator(seed);
    const pick = <T>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
    const valueFor = (property: Property): unknown =>
      property.enum ? pick(property.enum) : property.type === 'boolean' ? random() < 0.5 : pick(tokens);
    // A missing setting is given a value, not null again.
    const givenFor = (property: Property): unknown => (property.enum ? pick(property.enum.filter((v) => v !== null)) : valueFor(property));

    const sketches = new Map<string, string>(); // sketch text -> the arguments that gave it
    for (let draw = 0; draw < draws; draw++) {
      const args: Record<string, unknown> = {};
      for (const [name, property] of Object.entries(properties)) {
        const chance = property.enum || property.type === 'boolean' ? 0.6 : 0.15;
        if (random() < chance) args[name] = valueFor(property);
      }
      for (let round = 0; round < rounds; round++) {
        const result = await client.callTool({ name: toolName, arguments: args });
        const text = (result.content as { text: string }[])[0]!.text;
        const where = `seed ${seed}, draw ${draw}, round ${round}: ${JSON.stringify(args)}`;
        if (result.isError) {
          const lines = text.split('\n').slice(1);
          expect(lines.length, where).toBeGreaterThan(0);
          for (const line of lines) {
            const name = named(line);
            expect(name, `${where}\n${line}`).toBeDefined();
            if (/does not apply|is not offered/.test(line)) delete args[name!];
            else args[name!] = valueFor(properties[name!]!);
          }
          continue;
        }
        const { sketch, missing } = result.structuredContent as { sketch?: string; missing?: { name: string }[] };
        if (sketch !== undefined) {
          if (!sketches.has(sketch)) sketches.set(sketch, where);
          await checkOnBoard(args, pick(boards), where);
          break;
        }
        for (const m of missing!) args[m.name] = givenFor(properties[m.name]!);
      }
    }
    expect(sketches.size, `seed ${seed}: no draw came to a sketch`).toBeGreaterThan(0);
    console.info(`seed ${seed}: ${sketches.size} sketches; on a board ${JSON.stringify(onBoards)}`);
    expect(onBoards.answered).toBeGreaterThan(0);

    const names = [...sketches.keys()];
    names.forEach((sketch, i) => writeFileSync(join(folder, `draw${i}.ino`), sketch));
    const run = spawnSync('python3', [compileObjects, folder], { encoding: 'utf8' });
    if (run.status === 3) {
      console.warn(`randomised compile check not run: ${run.stdout.trim()}`);
      context.skip();
    }
    const failures = run.stdout
      .split('\n')
      .filter((line) => line.startsWith('FAIL'))
      .map((line) => `${line}\n  from ${sketches.get(names[Number(/^FAIL draw(\d+)/.exec(line)![1])]!)}`);
    expect(failures, `seed ${seed}`).toEqual([]);
    expect(run.status, run.stderr).toBe(0);
  }, 600_000);
});
