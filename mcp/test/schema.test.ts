import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { choiceOptions, fieldKinds, formControls, type ChoiceFieldName, type FieldName } from '../../web/src/form/model';
import { connectClient, coreCli, projectToolName, toolName } from './serverProcess';

// The input schema is derived from the core's field table and the form's controls; these
// tests hold the live schema against those tables and against the core's own settings file.
let client: Client;
let properties: Record<string, { type: unknown; enum?: unknown[]; description: string; default: unknown }>;

beforeAll(async () => {
  ({ client } = await connectClient());
  const { tools } = await client.listTools();
  expect(tools.map((tool) => tool.name)).toEqual([toolName, projectToolName]);
  expect(tools[0]!.inputSchema).toMatchObject({ type: 'object', additionalProperties: false });
  // The settings; the board beside them is no member of a settings file.
  const { board: _board, ...settings } = tools[0]!.inputSchema.properties as typeof properties;
  properties = settings;
});
afterAll(async () => {
  await client?.close();
});

describe('the input schema', () => {
  it("has the settings file's members, in its order, with their defaults", () => {
    const exported = JSON.parse(coreCli({ motorType: null, driverBoard: 'other', sensorType: null }, '--export')) as Record<
      string,
      unknown
    >;
    expect(Object.keys(properties)).toEqual(Object.keys(exported));
    for (const [name, value] of Object.entries(exported)) expect(properties[name]!.default, name).toEqual(value);
  });

  it('types each setting by its kind; a choice is an enum of its identifiers', () => {
    const expected = { text: ['string', 'number'], boolean: 'boolean', choice: 'string', 'choice-or-null': ['string', 'null'] };
    for (const [name, kind] of Object.entries(fieldKinds) as [FieldName, keyof typeof expected][]) {
      expect(properties[name]!.type, name).toEqual(expected[kind]);
      if (kind === 'choice' || kind === 'choice-or-null') {
        const ids = [...choiceOptions[name as ChoiceFieldName]];
        expect(properties[name]!.enum, name).toEqual(kind === 'choice' ? ids : [...ids, null]);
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

  it('describes each setting apart from every other, saying when it applies and what the sketch takes there', () => {
    const descriptions = Object.values(properties).map((property) => property.description);
    expect(new Set(descriptions).size).toBe(descriptions.length);
    for (const [name, property] of Object.entries(properties))
      expect(property.description, name).toMatch(/(Applies when .+|Always applies)\./);
    expect(properties['inductanceQ']!.description).toContain(
      'Applies when motorType is set and (motorType is "stepper" or motorType is "hybrid").',
    );
    expect(properties['hallPolePairs']!.description).toContain('Applies when sensorType is "halleffect".');
    expect(properties['currentAL']!.description).toContain('currentSenseType is "lowside"');
    expect(properties['pwmA']!.description).toContain('Written into the sketch as code: one pin');
    expect(properties['motionController']!.description).not.toContain('Written into the sketch as code');
  });
});
