import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { connectClient, toolName } from './serverProcess';
import { valueCheckTable as table } from '../../web/src/settings/valueCheckCases.testutil';

// The core's value check decides what both tools refuse: its table of verdicts, shared with
// the core's test and the page's, holds through the server as it holds in the core.
let client: Client;
beforeAll(async () => {
  ({ client } = await connectClient());
});
afterAll(async () => {
  await client?.close();
});

const textOf = (result: object): string => (result as { content: { text: string }[] }).content[0]!.text;

describe('the value check through the server', () => {
  it.each(table.cases)('$field "$value" on $board: compiles $compiles', async ({ setup, field, value, board, compiles, reason }) => {
    const args = { ...table.setups[setup], [field]: value, ...(board ? { board } : {}) };
    const result = await client.callTool({ name: toolName, arguments: args });
    const text = textOf(result);
    if (compiles) {
      expect(result.isError, text).toBeFalsy();
      return;
    }
    expect(result.isError).toBe(true);
    expect(text).toContain(`"${field}" is ${JSON.stringify(value)}, which cannot compile`);
    if (reason) expect(text).toContain(reason);
  });
});
