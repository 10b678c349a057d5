import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Server } from 'node:http';
import { afterAll, describe, expect, it } from 'vitest';
// @ts-expect-error the page's static server is plain JavaScript
import { startStaticServer } from '../../web/scripts/staticServer.mjs';
import { connectClient, mcpDir, projectToolName, repoDir, toolName } from './serverProcess';

describe('the published descriptor', () => {
  let page: Server | undefined;
  afterAll(() => page?.close());

  it("the served page's /mcp.json lists the tools the running server lists", async () => {
    const dist = `${repoDir}web/dist`;
    expect(existsSync(`${dist}/index.html`), 'build the page first (make web)').toBe(true);
    const served = (await startStaticServer({ root: dist })) as { server: Server; url: string };
    page = served.server;
    const descriptor = (await (await fetch(`${served.url}/mcp.json`)).json()) as {
      name: string;
      tools: { name: string; description: string }[];
    };

    const { client } = await connectClient();
    try {
      const { tools } = await client.listTools();
      expect(tools.map(({ name, description }) => ({ name, description }))).toEqual(descriptor.tools);
      expect(client.getServerVersion()?.name).toBe(descriptor.name);
    } finally {
      await client.close();
    }
  });
});

describe('the packed package', () => {
  const folder = mkdtempSync(join(tmpdir(), 'motoquill-mcp-pack-'));
  afterAll(() => rmSync(folder, { recursive: true, force: true }));

  it('installs into an empty folder without the network and starts through npx', async () => {
    const npm = (args: string[], cwd: string) =>
      execFileSync('npm', [...args, '--loglevel=error', '--no-audit', '--no-fund'], { cwd, encoding: 'utf8' });
    const [packed] = JSON.parse(npm(['pack', '--json', '--pack-destination', folder], mcpDir)) as { files: { path: string }[] }[];
    expect(packed!.files.map((file) => file.path).sort()).toEqual([
      'README.md',
      'dist/THIRD-PARTY-NOTICES.txt',
      'dist/motoquill-core.wasm',
      'dist/motoquill-mcp.mjs',
      'package.json',
    ]);
    const [tarball] = readdirSync(folder).filter((name) => name.endsWith('.tgz'));
    expect(tarball).toMatch(/^motoquill-mcp-.*\.tgz$/);
    const project = join(folder, 'project');
    mkdirSync(project);
    npm(['install', '--offline', join(folder, tarball!)], project);

    const { client, stderr } = await connectClient({ command: 'npx', args: ['motoquill-mcp'], cwd: project });
    try {
      const { tools } = await client.listTools();
      expect(tools.map((tool) => tool.name)).toEqual([toolName, projectToolName]);
      expect(stderr()).toBe('');
    } finally {
      await client.close();
    }
  });
});
