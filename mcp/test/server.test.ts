import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { CallToolResultSchema, ErrorCode, McpError } from '@modelcontextprotocol/sdk/types.js';
import {
  RawServer,
  asFile,
  connectClient,
  coreCli,
  initializeLine,
  openLoopBldc,
  openLoopStepper,
  mcpDir,
  repoDir,
  sketchFromCli,
  toolName,
  workedExample,
} from './serverProcess';

const descriptor = JSON.parse(readFileSync(`${repoDir}web/public/mcp.json`, 'utf8')) as {
  instructions: string;
  tools: { name: string; title: string; description: string }[];
};
const manifest = JSON.parse(readFileSync(`${mcpDir}package.json`, 'utf8')) as { version: string };

let client: Client;
let stderr: () => string;

beforeAll(async () => {
  ({ client, stderr } = await connectClient());
  // Once the client knows the tool's output schema, it checks every structured result against it.
  await client.listTools();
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

  it('gives each call the sketch of its own arguments over the defaults, whatever came before', async () => {
    const { commander: _commander, ...withoutCommander } = workedExample;
    const stepper = {
      ...openLoopStepper,
      sensorType: 'encoder',
      encA: '2',
      encB: '3',
      ppr: '500',
      motionController: 'anglecontrol',
      monitoring: true,
      monitorDownsample: '100',
    };
    const series: Record<string, unknown>[] = [
      workedExample,
      { ...workedExample, polePairs: 7, voltageLimit: '12', velocityLimit: '40' },
      { ...workedExample, polePairs: '7', monitoring: true, monitorVariables: '_MON_TARGET' },
      withoutCommander,
      stepper,
      { ...stepper, driverBoard: 'l298n', pwmDriverType: null },
      {
        ...stepper,
        motorType: 'bldc',
        pwmDriverType: '3pwm',
        pwm1a: '',
        pwm1b: '',
        pwm2a: '',
        pwm2b: '',
        pwmA: '9',
        pwmB: '10',
        pwmC: '11',
      },
      workedExample,
      workedExample,
    ];
    for (const args of series) {
      const result = await call(args);
      expect(result.isError, JSON.stringify(args)).toBeFalsy();
      expect(textOf(result), JSON.stringify(args)).toBe(sketchFromCli(asFile(args)));
    }
  });

  it('takes an argument left out after an earlier call back to its default', async () => {
    await call(workedExample);
    const { pwmB: _pwmB, ...withoutPwmB } = workedExample;
    const result = await call(withoutPwmB);
    expect((result.structuredContent as { missing: { name: string }[] }).missing.map((m) => m.name)).toEqual(['pwmB']);
  });
});

describe('missing settings', () => {
  const { polePairs: _polePairs, pwmB: _pwmB, ...withoutPolePairsAndPwmB } = workedExample;
  const cases: { what: string; args: Record<string, unknown>; missing: string[] }[] = [
    { what: 'nothing given', args: {}, missing: ['motorType', 'sensorType'] },
    { what: 'a motor type alone', args: { motorType: 'bldc' }, missing: ['polePairs', 'pwmDriverType', 'sensorType'] },
    { what: 'the worked example without pole pairs and one pin', args: withoutPolePairsAndPwmB, missing: ['polePairs', 'pwmB'] },
    {
      what: 'a stepper whose encoder lacks a pin and its ppr',
      args: {
        motorType: 'stepper',
        polePairs: '50',
        pwmDriverType: '2pwm2',
        pwmPhase1: '9',
        dirPhase1: '8',
        pwmPhase2: '10',
        dirPhase2: '7',
        sensorType: 'encoder',
        encA: '2',
      },
      missing: ['encB', 'ppr'],
    },
    {
      what: 'a chip select pin of the chosen SPI chip',
      args: { ...openLoopBldc, sensorType: 'spi', spiSensorType: 'as5147' },
      missing: ['csAs5147'],
    },
    { what: 'an empty required value', args: { ...workedExample, pwmA: '' }, missing: ['pwmA'] },
  ];
  it.each(cases)('$what: exactly the missing list, and no sketch', async ({ args, missing }) => {
    const result = await call(args);
    expect(result.isError).toBeFalsy();
    const structured = result.structuredContent as { missing: { name: string; label: string }[]; advice: string };
    expect(structured.missing.map((m) => m.name)).toEqual(missing);
    expect(structured.advice).toMatch(/ask the user[\s\S]*never invent pin numbers/i);
    const text = textOf(result);
    expect(text).not.toContain('#include');
    for (const name of missing) expect(text).toContain(`- ${name} (`);
  });

  it("names each missing setting with the form's label", async () => {
    const result = await call(withoutPolePairsAndPwmB);
    expect(result.structuredContent).toMatchObject({
      missing: [
        { name: 'polePairs', label: 'Pole pairs:' },
        { name: 'pwmB', label: 'PWM pin phase B:' },
      ],
    });
  });

  it('asks for nothing that the choices do not show: an open-loop set-up needs no sensor pins', async () => {
    const result = await call({ ...openLoopBldc, sensorType: 'nones' });
    expect(textOf(result)).toBe(sketchFromCli({ ...openLoopBldc, driverBoard: 'other', sensorType: 'nones' }));
  });
});

describe('bad arguments', () => {
  const cases: { args: Record<string, unknown>; named: string[] }[] = [
    { args: { polepairs: '7' }, named: ['"polepairs"', 'did you mean "polePairs"'] },
    { args: { motortype: 'bldc' }, named: ['"motortype"', 'did you mean "motorType"'] },
    { args: { wibbleWobble: 1 }, named: ['"wibbleWobble" is not a setting.'] },
    { args: { commander: 'yes' }, named: ['"commander" must be true or false'] },
    { args: { polePairs: true }, named: ['"polePairs" must be a string or a number'] },
    { args: { pwmA: ['9'] }, named: ['"pwmA" must be a string or a number, not a list'] },
    { args: { motorType: 'brushless' }, named: ['"motorType" must be one of "bldc", "stepper", "hybrid" or null, not "brushless"'] },
    { args: { motorType: 1 }, named: ['"motorType" must be one of'] },
    { args: { driverBoard: 'shield' }, named: ['"driverBoard" must be one of', 'or null, not "shield"'] },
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

  // Null leaves a setting of any kind unset: the call is the one without it.
  it.each(['polePairs', 'driverBoard', 'commander', 'velocityLimit'])('takes null for %s as the setting left out', async (name) => {
    const { [name]: _left, ...without } = workedExample;
    const result = await call({ ...workedExample, [name]: null });
    expect(result.isError, textOf(result)).toBeFalsy();
    expect(result).toEqual(await call(without));
  });

  it('names every problem of one call', async () => {
    const result = await call({ ...workedExample, polepairs: '7', commander: 'yes', motorType: 'brushless' });
    expect(result.isError).toBe(true);
    const problems = textOf(result).split('\n').slice(1);
    expect(problems).toHaveLength(3);
    for (const name of ['"polepairs"', '"commander"', '"motorType"']) expect(problems.some((p) => p.includes(name))).toBe(true);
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

  it("answers bad parameters with one plain sentence naming each, never the schema checker's dump", async () => {
    const server = new RawServer();
    try {
      server.send(initializeLine);
      await server.next();
      const cases: [string, string][] = [
        [
          '{"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"protocolVersion": 5}}',
          'params.protocolVersion must be a string, not number',
        ],
        ...['[]', '"x"', 'null'].map((args): [string, string] => [
          `{"jsonrpc": "2.0", "id": 1, "method": "tools/call", "params": {"name": "${toolName}", "arguments": ${args}}}`,
          'params.arguments must be an object, not',
        ]),
      ];
      for (const [line, named] of cases) {
        server.send(line);
        const { error } = (await server.next()) as { error: { code: number; message: string } };
        expect(error.code, line).toBe(ErrorCode.InvalidParams);
        expect(error.message).toMatch(/^Invalid params: [^\n[{]*\.$/);
        expect(error.message).toContain(named);
      }
    } finally {
      server.stop();
    }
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

  it('drops a line beyond the size limit with an error that says the limit and its id, keeps serving, and ends with its input', async () => {
    const server = new RawServer();
    const pad = 'x'.repeat(11 * 1024 * 1024);
    const tooLong = { code: ErrorCode.InvalidRequest, message: expect.stringContaining('limit of 10 MiB') };
    try {
      server.send(`{"jsonrpc": "2.0", "id": 1, "method": "ping", "params": {"pad": "${pad}"}}`);
      expect(await server.next()).toEqual({ jsonrpc: '2.0', id: 1, error: tooLong });
      // The SDK's clients write the id last.
      server.send(`{"method": "ping", "params": {"pad": "${pad}", "id": 7}, "jsonrpc": "2.0", "id": "last"}`);
      expect(await server.next()).toEqual({ jsonrpc: '2.0', id: 'last', error: tooLong });
      server.send(`{"method": "ping", "params": {"pad": "${pad}"}}`);
      expect(await server.next()).toEqual({ jsonrpc: '2.0', id: null, error: tooLong });
      server.send('{"jsonrpc": "2.0", "id": 2, "method": "ping"}');
      expect(await server.next()).toEqual({ jsonrpc: '2.0', id: 2, result: {} });
      server.child.stdin.end();
      expect(await server.exited()).toBe(0);
    } finally {
      server.stop();
    }
  });
});

describe('what the server offers beside the tool', () => {
  it('a read-only, idempotent, closed-world tool with a title', async () => {
    const { tools } = await client.listTools();
    expect(tools[0]).toMatchObject({
      title: descriptor.tools[0]!.title,
      annotations: { readOnlyHint: true, destructiveHint: false, idempotentHint: true, openWorldHint: false },
    });
  });

  it('the worked example and the settings reference as resources', async () => {
    const { resources } = await client.listResources();
    expect(resources.map((resource) => resource.uri)).toEqual([
      'motoquill://examples/worked-example.json',
      'motoquill://reference/settings',
    ]);
    const example = await client.readResource({ uri: resources[0]!.uri });
    const args = JSON.parse((example.contents[0] as { text: string }).text) as Record<string, unknown>;
    expect(args).toEqual(workedExample);
    expect(textOf(await call(args))).toBe(sketchFromCli(workedExample));
    const reference = (await client.readResource({ uri: resources[1]!.uri })).contents[0] as { text: string; mimeType: string };
    expect(reference.mimeType).toBe('text/markdown');
    for (const name of Object.keys(
      JSON.parse(coreCli({ motorType: null, driverBoard: 'other', sensorType: null }, '--export')) as object,
    )) {
      expect(reference.text).toContain(`## ${name}\n`);
    }
    await expect(client.readResource({ uri: 'motoquill://no/such' })).rejects.toThrow(/Unknown resource/);
  });

  it('a prompt that walks the user through the required settings', async () => {
    const { prompts } = await client.listPrompts();
    expect(prompts.map((prompt) => prompt.name)).toEqual(['set_up_simplefoc_sketch']);
    const prompt = await client.getPrompt({
      name: 'set_up_simplefoc_sketch',
      arguments: { hardware: 'a gimbal motor on a SimpleFOCShield' },
    });
    const text = (prompt.messages[0]!.content as { text: string }).text;
    for (const part of [
      'a gimbal motor on a SimpleFOCShield',
      'Motor type (motorType)',
      'When motorType is set: Pole pairs (polePairs)',
      'When sensorType is "encoder": Channel A pin (encA)',
      toolName,
      'never invent pin numbers',
    ]) {
      expect(text.toLowerCase()).toContain(part.toLowerCase());
    }
    await expect(client.getPrompt({ name: 'no_such_prompt' })).rejects.toThrow(/Unknown prompt/);
  });

  // The prompt asks for what the tool can find missing, and for nothing that always holds a value.
  it("the prompt's required settings are those the tool's missing answers name", async () => {
    const prompt = await client.getPrompt({ name: 'set_up_simplefoc_sketch' });
    const text = (prompt.messages[0]!.content as { text: string }).text;
    const asked = new Set([...text.matchAll(/\(([A-Za-z0-9]+)\)(?=;|$)/gm)].map((m) => m[1]!));
    for (const never of ['spiSensorType', 'i2cSensorType', 'driverBoard', 'currentBoard', 'pwmSensorMode', 'commander', 'monitoring']) {
      expect(asked, never).not.toContain(never);
    }
    const records = [
      {},
      { motorType: 'bldc', sensorType: 'encoder' },
      { motorType: 'stepper', sensorType: 'spi', currentBoard: 'other', currentSenseType: 'inline' },
      { motorType: 'hybrid', sensorType: 'halleffect', pwmDriverType: '3pwm' },
      { motorType: 'bldc', sensorType: 'i2c', pwmDriverType: '6pwm', currentSenseType: 'lowside' },
      { motorType: 'bldc', sensorType: 'analog', pwmDriverType: '3pwm', monitoring: true },
    ];
    for (const args of records) {
      const { missing } = (await call(args)).structuredContent as { missing?: { name: string }[] };
      for (const { name } of missing ?? []) expect(asked, `${JSON.stringify(args)}: ${name}`).toContain(name);
    }
  });
});

describe('standard error', () => {
  it('got no complaint from a normal session', () => {
    expect(stderr()).toBe('');
  });
});
