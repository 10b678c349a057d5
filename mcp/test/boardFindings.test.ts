import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { formControls, withoutColon } from '../../web/src/form/model';
import { connectClient, openLoopBldc, projectToolName, toolName } from './serverProcess';

let client: Client;

beforeAll(async () => {
  ({ client } = await connectClient());
  // The client then checks every structured answer against the tool's output schema.
  await client.listTools();
});
afterAll(async () => {
  await client?.close();
});

interface Finding {
  field: string | null;
  text: string;
}

const label = (field: string) => withoutColon(formControls.find((control) => control.field === field)!.label);

// prettier-ignore
const records = {
  sharedAndNoPwm: { ...openLoopBldc, pwmA: '9', pwmB: '9', pwmC: '4' },
  pinsFixed:      { ...openLoopBldc, pwmA: '9', pwmB: '10', pwmC: '11' },
  escPreset:      { motorType: 'bldc', polePairs: '7', driverBoard: 'bg431besc1', sensorType: 'nones' },
  encoderNoIrq:   { ...openLoopBldc, sensorType: 'encoder', encA: '7', encB: '8', ppr: '500' },
};

// Each record on a board: the fields that must have a finding naming the pin as typed (null
// where the finding names no pin), and the fields that must have none.
// prettier-ignore
const cases: [keyof typeof records, string, Record<string, string | null>, string[]][] = [
  ['sharedAndNoPwm', 'uno',        { pwmC: '"4"' },                    []],
  ['pinsFixed',      'uno',        {},                                 ['pwmA', 'pwmB', 'pwmC']],
  ['escPreset',      'uno',        { driverBoard: null },              []],
  ['escPreset',      'bg431besc1', {},                                 ['driverBoard']],
  ['encoderNoIrq',   'uno',        { encA: '"7"', encB: '"8"' },       []],
];

const tools = [
  { tool: toolName, args: {} },
  { tool: projectToolName, args: { kind: 'arduino' } },
];

describe.each(tools)('$tool with a board', ({ tool, args }) => {
  async function answer(record: keyof typeof records, board: string) {
    const result = await client.callTool({ name: tool, arguments: { ...records[record], ...args, board } });
    expect(result.isError, JSON.stringify(result.content)).toBeFalsy();
    const content = result.structuredContent as { board: string; findings: Finding[] };
    return { text: (result.content as { text: string }[])[0]!.text, board: content.board, findings: content.findings };
  }

  it.each(cases)(
    '%s on %s: the findings carry their fields, in the structured content and in the text',
    async (record, board, expected, clean) => {
      const { text, findings, ...content } = await answer(record, board);
      expect(content.board).toBe(board);
      for (const [field, pin] of Object.entries(expected)) {
        const finding = findings.find((f) => f.field === field);
        expect(finding, `a finding on ${field}: ${JSON.stringify(findings)}`).toBeDefined();
        expect(finding!.text.startsWith(label(field)), finding!.text).toBe(true);
        if (pin) expect(finding!.text).toContain(pin);
      }
      for (const field of clean) expect(findings.filter((f) => f.field === field)).toEqual([]);
      // The text says the same before the sketch or the files: one line per finding.
      const [section] = text.split('\n\n');
      if (findings.length === 0) expect(section).toBe('No pin problems found for this board.');
      else {
        const lines = section!.split('\n');
        expect(lines[0]).toBe('Checks for this board:');
        expect(lines.slice(1)).toEqual(findings.map((f) => `- ${f.field ? `${f.field}: ` : ''}${f.text}`));
      }
    },
  );

  it('finds a pin in two roles once, on one of them', async () => {
    const { findings } = await answer('sharedAndNoPwm', 'uno');
    const shared = findings.filter((f) => (f.field === 'pwmA' || f.field === 'pwmB') && f.text.includes('"9"'));
    expect(shared, JSON.stringify(findings)).toHaveLength(1);
    expect(shared[0]!.text.startsWith(label(shared[0]!.field!))).toBe(true);
  });

  it('finds nothing for a clean record', async () => {
    const { text, findings } = await answer('pinsFixed', 'uno');
    expect(findings).toEqual([]);
    expect(text.startsWith('No pin problems found for this board.\n\n')).toBe(true);
  });
});

describe('the sketch tool', () => {
  const call = (args: Record<string, unknown>) => client.callTool({ name: toolName, arguments: args });

  it('answers the same sketch with a board as without one, and without one no findings', async () => {
    const without = await call(records.sharedAndNoPwm);
    const sketch = (without.structuredContent as { sketch: string }).sketch;
    expect(without.structuredContent).toEqual({ sketch });
    expect((without.content as { text: string }[])[0]!.text).toBe(sketch);
    const withBoard = await call({ ...records.sharedAndNoPwm, board: 'uno' });
    expect(withBoard.structuredContent).toMatchObject({ sketch, board: 'uno' });
    expect((withBoard.content as { text: string }[])[0]!.text.endsWith(`\n\n${sketch}`)).toBe(true);
  });

  it.each([['esp32'], [null], [7]])('refuses the board %j, naming the boards', async (board) => {
    const result = await call({ ...records.pinsFixed, board });
    expect(result.isError).toBe(true);
    expect((result.content as { text: string }[])[0]!.text).toContain('"board" must be one of "uno", "nano", "mega2560", "bg431besc1"');
  });

  it('answers missing settings with a board as without one', async () => {
    const result = await call({ motorType: 'bldc', board: 'uno' });
    expect(result.isError).toBeFalsy();
    expect(result.structuredContent).toMatchObject({ missing: expect.arrayContaining([expect.objectContaining({ name: 'polePairs' })]) });
    expect(result.structuredContent).not.toHaveProperty('findings');
  });

  it('offers the board as an optional argument', async () => {
    const { tools } = await client.listTools();
    const schema = tools.find((t) => t.name === toolName)!.inputSchema;
    const projectSchema = tools.find((t) => t.name !== toolName)!.inputSchema;
    const boardsOf = (s: typeof schema) => (s.properties as Record<string, { enum?: unknown[] }>)['board']?.enum;
    expect(boardsOf(schema)).toEqual(boardsOf(projectSchema));
    expect(boardsOf(schema)).toEqual(expect.arrayContaining(['uno', 'bg431besc1', 'esp32dev']));
    expect(schema.required ?? []).not.toContain('board');
  });
});
