import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { CallToolResultSchema, ErrorCode, McpError } from '@modelcontextprotocol/sdk/types.js';
import { RawServer, connectClient, mcpDir, repoDir, sketchFromCli, toolName, workedExample } from './serverProcess';

const descriptor = JSON.parse(readFileSync(`${repoDir}web/public/mcp.json`, 'utf8')) as {
  instructions: string;
  tools: { name: string; description: string }[];
};
const manifest = JSON.parse(readFileSync(`${mcpDir}package.json`, 'utf8')) as { version: string };

let client: Client;
let stderr: () => string;

beforeAll(async () => {
  ({ client, stderr } = await connectClient());
});
afterAll(async () => {
  await client?.close();
});

function textOf(result: object): string {
  const content = (result as { content: { type: string; text: string }[] }).content;
  expect(content).toHaveLength(1);
  expect(content[0]!.type).toBe('text');
  return content[0]!.text;
}

async function call(args: Record<string, unknown>) {
  return client.callTool({ name: toolName, arguments: args });
}

describe('handshake', () => {
  it('names the server and gives the descriptor instructions', () => {
    expect(client.getServerVersion()).toMatchObject({ name: 'motoquill', title: 'Motoquill', version: manifest.version });
    expect(client.getInstructions()).toBe(descriptor.instructions);
    expect(client.getServerCapabilities()?.tools).toBeDefined();
  });
});

describe('the sketch', () => {
  it('is the worked example, byte for byte the core command-line tool output', async () => {
    const expected = sketchFromCli(workedExample);
    expect(expected.split('\n')).toHaveLength(74);
    const result = await call(workedExample);
    expect(result.isError).toBeFalsy();
    expect(textOf(result)).toBe(expected);
    expect(result.structuredContent).toEqual({ sketch: expected });
  });

  it('reads a number for a text field as its JSON text, as Import does', async () => {
    const result = await call({ ...workedExample, polePairs: 7, pVel: 0.2, psuVoltage: 12 });
    expect(textOf(result)).toBe(sketchFromCli(workedExample));
  });

  it('starts every call from the defaults: nothing of an earlier call stays', async () => {
    await call({ ...workedExample, monitoring: true, monitorDownsample: '100', currentLimit: '2' });
    const result = await call(workedExample);
    expect(textOf(result)).toBe(sketchFromCli(workedExample));
  });
});

describe('bad arguments', () => {
  const cases: { args: Record<string, unknown>; named: string[] }[] = [
    { args: { polepairs: '7' }, named: ['"polepairs"', 'did you mean "polePairs"'] },
    { args: { motortype: 'bldc' }, named: ['"motortype"', 'did you mean "motorType"'] },
    { args: { wibbleWobble: 1 }, named: ['"wibbleWobble" is not a setting.'] },
    { args: { commander: 'yes' }, named: ['"commander" must be true or false'] },
    { args: { polePairs: true }, named: ['"polePairs" must be a string or a number'] },
    { args: { polePairs: null }, named: ['"polePairs" must be a string or a number'] },
    { args: { pwmA: ['9'] }, named: ['"pwmA" must be a string or a number, not a list'] },
    { args: { motorType: 'brushless' }, named: ['"motorType" must be one of "bldc", "stepper", "hybrid" or null, not "brushless"'] },
    { args: { motorType: 1 }, named: ['"motorType" must be one of'] },
    { args: { driverBoard: null }, named: ['"driverBoard" must be one of', 'not null'] },
    { args: { sensorType: 'SPI' }, named: ['"sensorType" must be one of', '"spi"'] },
  ];
  it.each(cases)('$args gives a tool error naming it', async ({ args, named }) => {
    const result = await call({ ...workedExample, ...args });
    expect(result.isError).toBe(true);
    expect(result.structuredContent).toBeUndefined();
    const text = textOf(result);
    for (const part of named) expect(text).toContain(part);
    expect(text).not.toContain('#include');
  });

  it('names every problem of one call', async () => {
    const result = await call({ ...workedExample, polepairs: '7', commander: 'yes', motorType: 'brushless' });
    expect(result.isError).toBe(true);
    const problems = textOf(result).split('\n').slice(1);
    expect(problems).toHaveLength(3);
    expect(problems.join('\n')).toMatch(/polepairs[\s\S]*commander[\s\S]*motorType/);
  });
});

describe('protocol errors', () => {
  it('answers a malformed tools/call with an error and goes on serving', async () => {
    const malformed = [
      { method: 'tools/call', params: { arguments: workedExample } }, // no tool name
      { method: 'tools/call', params: { name: toolName, arguments: ['bldc'] } },
      { method: 'tools/call', params: { name: 'generate_arduino_code', arguments: {} } },
      { method: 'no/such/method', params: {} },
    ];
    for (const request of malformed) {
      const error = await client.request(request, CallToolResultSchema).then(
        () => undefined,
        (e: unknown) => e,
      );
      expect(error, JSON.stringify(request)).toBeInstanceOf(McpError);
      expect([ErrorCode.InvalidParams, ErrorCode.MethodNotFound]).toContain((error as McpError).code);
    }
    expect(textOf(await call(workedExample))).toBe(sketchFromCli(workedExample));
  });

  it('answers lines that are no JSON-RPC request with JSON-RPC errors and goes on serving', async () => {
    const server = new RawServer();
    try {
      const answers: [string, object][] = [
        ['{"jsonrpc": "2.0", "id": 1, "method": "tools/li', { jsonrpc: '2.0', id: null, error: { code: ErrorCode.ParseError } }],
        ['[1, 2]', { jsonrpc: '2.0', id: null, error: { code: ErrorCode.InvalidRequest } }],
        ['{"jsonrpc": "2.0", "id": 4}', { jsonrpc: '2.0', id: 4, error: { code: ErrorCode.InvalidRequest } }],
        ['{"id": "a", "method": "ping"}', { jsonrpc: '2.0', id: 'a', error: { code: ErrorCode.InvalidRequest } }],
      ];
      for (const [line, answer] of answers) {
        server.send(line);
        expect(await server.next(), line).toMatchObject(answer);
      }
      server.send('{"jsonrpc": "2.0", "id": 9, "method": "ping"}');
      expect(await server.next()).toEqual({ jsonrpc: '2.0', id: 9, result: {} });
    } finally {
      server.stop();
    }
  });
});

describe('standard error', () => {
  it('got no complaint from a normal session', () => {
    expect(stderr()).toBe('');
  });
});
