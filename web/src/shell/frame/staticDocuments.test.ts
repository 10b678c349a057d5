import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { siteBase, sourceUrl } from '../site';

const publicFile = (name: string): string => readFileSync(fileURLToPath(new URL(`../../../public/${name}`, import.meta.url)), 'utf8');

// The documents for assistants are static files; they must name the same addresses as the page.
describe('documents for assistants', () => {
  const companionPackage = 'https://www.npmjs.com/package/motoquill-mcp';

  it('link only to the online site, the source, and the companion package', () => {
    const addresses = publicFile('llms.txt').match(/https?:\/\/[^\s)"]+/g) ?? [];
    expect(addresses.length).toBeGreaterThan(0);
    for (const address of addresses) expect([siteBase, sourceUrl, companionPackage].some((base) => address.startsWith(base))).toBe(true);
    expect(addresses).toEqual(
      expect.arrayContaining([`${siteBase}/`, `${siteBase}/Motoquill.exe`, `${siteBase}/v1/`, `${siteBase}/mcp.json`, sourceUrl]),
    );
  });

  it('describe the one server with the site and repository of the page', () => {
    const descriptor = JSON.parse(publicFile('mcp.json')) as {
      name: string;
      websiteUrl: string;
      repository: { url: string };
      tools: { name: string }[];
    };
    expect([descriptor.name, descriptor.websiteUrl, descriptor.repository.url]).toEqual(['motoquill', `${siteBase}/`, sourceUrl]);
    expect(descriptor.tools.map((tool) => tool.name)).toEqual(['generate_simplefoc_code', 'generate_simplefoc_project']);
  });
});
