import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { choiceOptions, fieldKinds, formControls, type ChoiceFieldName, type FieldName } from '../../web/src/form/model';
import { RawServer, connectClient, coreCli, initializeLine, projectToolName, toolName } from './serverProcess';

// The input schema is derived from the core's field table and the form's controls; these
// tests hold the live schema against those tables and against the core's own settings file.
let client: Client;
let properties: Record<string, { type: unknown; enum?: unknown[]; description: string; default: unknown }>;
let description: string;

beforeAll(async () => {
  ({ client } = await connectClient());
  const { tools } = await client.listTools();
  expect(tools.map((tool) => tool.name)).toEqual([toolName, projectToolName]);
  expect(tools[0]!.inputSchema).toMatchObject({ type: 'object', additionalProperties: false });
  // The settings; the board beside them is no member of a settings file.
  const { board: _board, ...settings } = tools[0]!.inputSchema.properties as typeof properties;
  properties = settings;
  description = tools[0]!.description!;
});
afterAll(async () => {
  await client?.close();
});

describe('the input schema', () => {
  it("has the settings file's members, in its order, with their defaults where they are not unset", () => {
    const exported = JSON.parse(coreCli({ motorType: null, driverBoard: 'other', sensorType: null }, '--export')) as Record<
      string,
      unknown
    >;
    expect(Object.keys(properties)).toEqual(Object.keys(exported));
    for (const [name, value] of Object.entries(exported))
      expect(properties[name]!.default, name).toEqual(value === '' || value === null ? undefined : value);
  });

  it('types each setting by its kind with one type; a choice is an enum of its identifiers', () => {
    const expected = { text: 'string', boolean: 'boolean', choice: 'string', 'choice-or-null': 'string' };
    for (const [name, kind] of Object.entries(fieldKinds) as [FieldName, keyof typeof expected][]) {
      expect(properties[name]!.type, name).toEqual(expected[kind]);
      if (kind === 'choice' || kind === 'choice-or-null') {
        const ids = [...choiceOptions[name as ChoiceFieldName]];
        expect(properties[name]!.enum, name).toEqual(ids);
        for (const id of ids) expect(properties[name]!.description, name).toContain(`"${id}"`);
      } else expect(properties[name]!.enum, name).toBeUndefined();
    }
  });

  it("describes each setting with its controls' labels and help texts", () => {
    for (const control of formControls) {
      const description = properties[control.field]!.description;
      expect(description, control.field).toContain(control.label.replace(/:$/, ''));
      if (control.help) expect(description, control.field).toContain(control.help);
    }
    for (const [name, property] of Object.entries(properties)) expect(property.description, name).not.toBe('');
  });

  it("says once, in the tool's description, when each setting applies and what code takes", () => {
    const listed = [...description.matchAll(/^- when .+: (.+)$/gm)].flatMap((m) => m[1]!.split(', '));
    expect(new Set(listed).size).toBe(listed.length);
    for (const name of listed) expect(Object.keys(properties)).toContain(name);
    expect(description).toContain(
      '- when motorType is set and (motorType is "stepper" or motorType is "hybrid"): inductanceD, inductanceQ\n',
    );
    expect(description).toContain('- when motorType is "bldc": inductance, inductanceBldcD\n');
    expect(description).toContain('- when sensorType is "halleffect": hallA, hallB, hallC, hallPolePairs\n');
    expect(description).toMatch(/- when currentBoard is "other" and currentSenseType is "lowside": shuntL, gainL, currentAL, currentBL\n/);
    expect(description).toContain('[pin] one pin');
    expect(properties['pwmA']!.description).toContain('[pin]');
    expect(properties['motionController']!.description).not.toContain('[');
  });
});

// What an assistant pays for the tool list on every turn, and what strict schema readers of
// other clients refuse: a node whose type is a list of types (our check of that rule of the
// Inspector's --strict run, which needs a newer Node than the tests run on).
describe('the tool list an assistant reads', () => {
  it('is under 30 KB on the wire, with no type lists', async () => {
    const server = new RawServer();
    try {
      server.send(initializeLine);
      await server.next();
      server.send(JSON.stringify({ jsonrpc: '2.0', id: 2, method: 'tools/list' }));
      const line = await server.nextLine();
      const typeLists = [...line.matchAll(/"type":\[/g)].length;
      console.info(`tools/list: ${Buffer.byteLength(line)} bytes; schema nodes with a list of types: ${typeLists}`);
      expect(Buffer.byteLength(line)).toBeLessThan(30_000);
      expect(typeLists).toBe(0);
    } finally {
      server.stop();
    }
  });
});
