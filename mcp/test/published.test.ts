import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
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
      tools: { name: string; title: string; description: string }[];
    };

    const { client } = await connectClient();
    try {
      const { tools } = await client.listTools();
      // The server adds to each description what its schema says once for every setting.
      expect(tools.map(({ name, title }) => ({ name, title }))).toEqual(descriptor.tools.map(({ name, title }) => ({ name, title })));
      tools.forEach((tool, i) => expect(tool.description!.startsWith(descriptor.tools[i]!.description), tool.name).toBe(true));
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
      'LICENSE',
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

describe('the registry entry and the package manifest', () => {
  const read = (path: string) => JSON.parse(readFileSync(path, 'utf8')) as Record<string, any>;
  const manifest = read(`${mcpDir}package.json`);
  const entry = read(`${mcpDir}server.json`);
  const descriptor = read(`${repoDir}web/public/mcp.json`);

  it("server.json names the npm package at its version, with the descriptor's site and repository", () => {
    expect(entry['name']).toBe(manifest['mcpName']);
    expect(entry['version']).toBe(manifest['version']);
    expect(entry['title']).toBe(descriptor['title']);
    expect(entry['websiteUrl']).toBe(descriptor['websiteUrl']);
    expect(entry['repository']).toMatchObject({ url: descriptor['repository'].url, source: 'github', subfolder: 'mcp' });
    expect(entry['packages']).toEqual([
      expect.objectContaining({
        registryType: 'npm',
        identifier: manifest['name'],
        version: manifest['version'],
        transport: { type: 'stdio' },
      }),
    ]);
    expect(entry['description'].length).toBeLessThanOrEqual(100);
  });

  // The registry's publisher refuses a deprecated $schema; 2025-12-11 is the current dated one
  // (its changelog: nothing changed for an npm package since 2025-09-29). No validator is
  // installed here, so these are that schema's rules for the members this entry uses.
  it('server.json keeps the rules of the current registry schema', () => {
    expect(entry['$schema']).toBe('https://static.modelcontextprotocol.io/schemas/2025-12-11/server.schema.json');
    const known = ['$schema', 'name', 'title', 'description', 'version', 'websiteUrl', 'repository', 'packages'];
    expect(Object.keys(entry).filter((key) => !known.includes(key))).toEqual([]);
    expect(entry['name']).toMatch(/^[a-zA-Z0-9.-]+\/[a-zA-Z0-9._-]+$/);
    expect(entry['description'].length).toBeGreaterThan(0);
    expect(entry['version']).toMatch(/^\d+\.\d+\.\d+(-[0-9A-Za-z.-]+)?$/);
    expect(new URL(entry['websiteUrl']).protocol).toBe('https:');
    expect(Object.keys(entry['repository']).sort()).toEqual(['source', 'subfolder', 'url']);
    const packageKeys = ['registryType', 'registryBaseUrl', 'identifier', 'version', 'fileSha256', 'runtimeHint', 'transport'];
    for (const pkg of entry['packages']) {
      expect(Object.keys(pkg).filter((key) => !packageKeys.includes(key))).toEqual([]);
      expect(pkg.version).not.toBe('latest');
      expect(pkg.version).toMatch(/^\d+\.\d+\.\d+/);
    }
  });

  it("the manifest has the fields npm expects, and the licence it names is the repository's", () => {
    expect(manifest).toMatchObject({ license: 'MIT', homepage: descriptor['websiteUrl'], engines: { node: expect.any(String) } });
    expect(manifest['repository'].url).toContain(descriptor['repository'].url.replace('https://', ''));
    expect(manifest['bugs'].url).toBe(`${descriptor['repository'].url}/issues`);
    expect(manifest['keywords']).toEqual(expect.arrayContaining(['mcp', 'simplefoc', 'arduino']));
    expect(readFileSync(`${repoDir}LICENSE`, 'utf8')).toMatch(/^MIT License\n/);
    expect(readFileSync(`${mcpDir}LICENSE`, 'utf8')).toBe(readFileSync(`${repoDir}LICENSE`, 'utf8'));
  });

  // Node 20 is what this project builds and tests with; the manifest promises no older one.
  it('asks for the Node version the tests run on', () => {
    expect(manifest['engines'].node).toBe('>=20');
    expect(Number(process.versions.node.split('.')[0])).toBeGreaterThanOrEqual(20);
  });
});
