import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { coreCli, connectClient, projectToolName, repoDir, sketchFromCli, toolName, workedExample } from './serverProcess';

let client: Client;
let tmp: string;

beforeAll(async () => {
  ({ client } = await connectClient());
  await client.listTools();
  tmp = mkdtempSync(join(tmpdir(), 'motoquill-mcp-project-'));
});
afterAll(async () => {
  await client?.close();
  if (tmp) rmSync(tmp, { recursive: true, force: true });
});

interface ProjectContent {
  name: string;
  board: string;
  kind: string;
  files: { path: string; text: string }[];
}

// B-G431B-ESC1 as driver and current-sensing board: its sketch needs the OPAMP HAL module.
const escLowSide = { motorType: 'bldc', polePairs: '7', driverBoard: 'bg431besc1', currentBoard: 'bg431besc1', sensorType: 'nones' };

async function project(args: Record<string, unknown>) {
  return client.callTool({ name: projectToolName, arguments: args });
}

// The files the command-line tool writes for the same settings, read back from its folder.
function filesFromCli(settings: Record<string, unknown>, kind: string, board: string, name: string): ProjectContent['files'] {
  const out = mkdtempSync(join(tmp, `${kind}-${board}-`));
  const cli = `${process.env.MOTOQUILL_BIN_DIR ?? `${repoDir}build/bin`}/motoquill-sketch`;
  const run = spawnSync(cli, ['--project', kind, '--board', board, '--name', name, '--out', out], {
    input: JSON.stringify({ motorType: null, driverBoard: 'other', sensorType: null, ...settings }),
    encoding: 'utf8',
  });
  if (run.status !== 0) throw new Error(`${cli} failed: ${run.stderr}`);
  const files: ProjectContent['files'] = [];
  const walk = (dir: string) => {
    for (const entry of readdirSync(dir).sort()) {
      const path = join(dir, entry);
      if (statSync(path).isDirectory()) walk(path);
      else files.push({ path: relative(out, path), text: readFileSync(path, 'utf8') });
    }
  };
  walk(out);
  return files;
}

// The board ids of the core's table, in its order, as the command-line tool lists them.
const boardIds = coreCli({}, '--list-boards')
  .split('\n')
  .map((line) => line.split(/\s+/)[0]!);

const byPath = (files: ProjectContent['files']) => [...files].sort((a, b) => a.path.localeCompare(b.path));

describe('the project tool', () => {
  it.each([
    ['arduino', 'bg431besc1', escLowSide],
    ['platformio', 'bg431besc1', escLowSide],
    ['arduino', 'uno', workedExample],
    ['platformio', 'mega2560', workedExample],
  ])('answers the %s project for %s with the files the command-line tool writes', async (kind, board, settings) => {
    const result = await project({ ...settings, board, kind, name: 'bot' });
    expect(result.isError).toBeFalsy();
    const content = result.structuredContent as unknown as ProjectContent;
    expect([content.name, content.board, content.kind]).toEqual(['bot', board, kind]);
    expect(byPath(content.files)).toEqual(byPath(filesFromCli(settings, kind, board, 'bot')));
    const sketch = sketchFromCli(settings);
    const main = content.files.find((f) => f.path === (kind === 'arduino' ? 'bot/bot.ino' : 'bot/src/main.cpp'));
    expect(main?.text).toBe(kind === 'arduino' ? sketch : `#include <Arduino.h>\n\n${sketch}\n`);
    // Every file once more, as an embedded resource with its path and type, for clients that
    // read no structured content; the text names the paths only.
    const [summary, ...resources] = result.content as { type: string; text?: string; resource?: Record<string, string> }[];
    expect(resources).toEqual(
      content.files.map((file) => ({
        type: 'resource',
        resource: { uri: `motoquill://project/${file.path}`, mimeType: expect.stringMatching(/^(text|application)\//), text: file.text },
      })),
    );
    expect(resources.find((r) => r.resource!['uri']!.endsWith(kind === 'arduino' ? '.ino' : 'main.cpp'))!.resource!['mimeType']).toMatch(
      kind === 'arduino' ? 'text/x-arduino' : 'text/x-c++src',
    );
    for (const file of content.files) expect(summary!.text).toContain(`- ${file.path}\n`.trimEnd());
    expect(summary!.text).not.toContain(sketch);
  });

  it('carries the OPAMP flag for the B-G431B-ESC1 current sensing, in build_opt.h or build_flags', async () => {
    const files = async (kind: string, settings: Record<string, unknown>) =>
      ((await project({ ...settings, board: 'bg431besc1', kind })).structuredContent as unknown as ProjectContent).files;
    const arduino = await files('arduino', escLowSide);
    expect(arduino.find((f) => f.path === 'motoquill_sketch/build_opt.h')?.text).toBe('-DHAL_OPAMP_MODULE_ENABLED\n');
    const ini = (await files('platformio', escLowSide)).find((f) => f.path === 'motoquill_sketch/platformio.ini')!.text;
    expect(ini).toMatch(/^build_flags = -DHAL_OPAMP_MODULE_ENABLED$/m);
    const { currentBoard: _currentBoard, ...driverOnly } = escLowSide;
    expect((await files('arduino', driverOnly)).map((f) => f.path)).not.toContain('motoquill_sketch/build_opt.h');
  });

  it('makes any name a valid sketch name', async () => {
    const result = await project({ ...workedExample, board: 'nano', name: '../My Bot!' });
    const content = result.structuredContent as unknown as ProjectContent;
    expect(content.name).toBe('My_Bot_');
    expect(content.files.map((f) => f.path)).toEqual(['My_Bot_/My_Bot_.ino', 'My_Bot_/sketch.yaml', 'My_Bot_/README.md']);
  });

  it('answers missing required settings as the sketch tool does, with no files', async () => {
    const result = await project({ motorType: 'bldc', board: 'uno' });
    expect(result.isError).toBeFalsy();
    expect((result.content as { text: string }[])[0]!.text).toMatch(/^Required settings are missing, so no project was written:/);
    expect(result.structuredContent).toMatchObject({
      missing: expect.arrayContaining([expect.objectContaining({ name: 'polePairs', label: expect.any(String) })]),
    });
    expect(result.structuredContent).not.toHaveProperty('files');
  });

  it.each([
    [{ ...workedExample }, '"board" is required'],
    [{ ...workedExample, board: 'esp32' }, `"board" must be one of ${boardIds.map((id) => `"${id}"`).join(', ')}.`],
    [{ ...workedExample, board: 'uno', kind: 'zip' }, '"kind" must be one of "arduino", "platformio"'],
    [{ ...workedExample, board: 'uno', name: 7 }, '"name" must be a string'],
    [{ ...workedExample, board: 'uno', polePears: '7' }, '"polePears" is not a setting; did you mean "polePairs"?'],
    // The settings go through the one settings check: what the form would not take, and what
    // the library cannot compile, on this board's pins too.
    [{ ...workedExample, board: 'uno', inductanceQ: '0.001' }, 'inductanceQ'],
    [{ ...workedExample, board: 'uno', polePairs: 'seven' }, 'polePairs'],
    [{ ...workedExample, board: 'uno', pwmA: 'PA8' }, '"PA8" is not a pin of the Arduino UNO'],
  ])('refuses bad arguments with a tool error naming each (%#)', async (args, message) => {
    const result = await project(args);
    expect(result.isError).toBe(true);
    const text = (result.content as { text: string }[])[0]!.text;
    expect(text).toMatch(/^The arguments were not applied and no project was written:/);
    expect(text).toContain(message);
  });

  it('lists board, kind and name in its input schema, and refers to the sketch tool for the settings', async () => {
    const { tools } = await client.listTools();
    const tool = tools.find((t) => t.name === projectToolName)!;
    expect(tool.inputSchema.required).toEqual(['board']);
    const properties = tool.inputSchema.properties as Record<string, { enum?: unknown[]; default?: unknown }>;
    expect(properties.board?.enum).toEqual(boardIds);
    expect(boardIds).toEqual(expect.arrayContaining(['uno', 'bg431besc1', 'esp32dev', 'nucleo_g474re']));
    expect(properties.kind).toMatchObject({ enum: ['arduino', 'platformio'], default: 'arduino' });
    expect(properties.name?.default).toBe('motoquill_sketch');
    expect(Object.keys(properties)).toEqual(['board', 'kind', 'name']);
    expect(tool.inputSchema).not.toHaveProperty('additionalProperties');
    expect(tool.description).toContain(`every setting of ${toolName}`);
  });
});
