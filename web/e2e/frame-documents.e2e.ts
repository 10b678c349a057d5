import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { pageStarted, usePage } from './fixture';

const { open } = usePage();

const headTags = (page: Page): Promise<string[]> =>
  page.$$eval('head link:not([rel="stylesheet"]), head meta', (tags) =>
    tags.map((tag) => Array.from(tag.attributes, (a) => `${a.name}=${a.value}`).join(' ')),
  );

const expectedHead = [
  'charset=UTF-8',
  'name=viewport content=width=device-width, initial-scale=1',
  'rel=apple-touch-icon sizes=180x180 href=/images/apple-touch-icon.png',
  'rel=icon type=image/png sizes=32x32 href=/images/favicon-32x32.png',
  'rel=icon type=image/png sizes=16x16 href=/images/favicon-16x16.png',
  'rel=manifest href=/site.webmanifest',
  'rel=mask-icon href=/images/safari-pinned-tab.svg color=#44a8fa',
  'name=msapplication-TileColor content=#da532c',
  'name=theme-color content=#ffffff',
  expect.stringMatching(/^name=google-site-verification content=\S+$/),
];

const pageBlocks = (page: Page): Promise<(string | null)[]> =>
  page.$$eval('#app > [data-block]', (nodes) => nodes.map((n) => n.getAttribute('data-block')));

describe('documents', () => {
  it('gives the index document its language, head, icons and title', async () => {
    const page = await open();
    expect(await page.getAttribute('html', 'lang')).toBe('en');
    expect(await headTags(page)).toEqual(expectedHead);
    expect(await page.title()).toBe('Motoquill');
    for (const href of await page.$$eval('head link[href^="/"]', (tags) => tags.map((t) => t.getAttribute('href') ?? ''))) {
      expect((await page.request.get(new URL(href, page.url()).href)).status(), href).toBe(200);
    }
  });

  it.each(['/no/such/page', '/motor', '/404.html', '/index.html/extra'])(
    'shows "404" and "Not Found" at %s, with the same head',
    async (address) => {
      const page = await open();
      const response = await page.goto(new URL(address, page.url()).href);
      await page.locator('h1').waitFor();
      expect(await page.locator('#app').evaluate((app) => app.textContent)).toBe('404Not Found');
      expect([await page.locator('#app h1').innerText(), await page.locator('#app p').innerText()]).toEqual(['404', 'Not Found']);
      expect(await page.title()).toBe('Motoquill');
      expect(await headTags(page)).toEqual(expectedHead);
      if (address !== '/404.html') expect(response?.status()).toBe(404);
    },
  );

  it('serves the not-found document without page markup, and it shows the generator page at "/"', async () => {
    const page = await open();
    const notFound = await (await page.request.get(new URL('/404.html', page.url()).href)).text();
    expect(notFound).toMatch(/<main id="app"><\/main>/);
    await page.route(page.url(), (route) => route.fulfill({ contentType: 'text/html', body: notFound }));
    await page.reload();
    await pageStarted(page);
    expect(await pageBlocks(page)).toEqual(expect.arrayContaining(['intro', 'import-export', 'motor', 'code', 'feedback', 'notices']));
    expect(await page.locator('.intro .download a').count()).toBe(3);
    await page.click('[id="bldc"]');
    expect(await page.locator('#code').innerText()).toContain('BLDCMotor motor = BLDCMotor();');
  });
});

describe('static documents', () => {
  const fetchText = async (page: Page, path: string): Promise<{ type: string; text: string }> => {
    const response = await page.request.get(new URL(path, page.url()).href);
    expect(response.status(), path).toBe(200);
    return { type: response.headers()['content-type'] ?? '', text: await response.text() };
  };

  it('serves the web manifest with its two icons', async () => {
    const page = await open();
    const manifest = JSON.parse((await fetchText(page, '/site.webmanifest')).text) as { icons: { src: string }[] };
    expect(manifest).toEqual({
      name: '',
      short_name: '',
      icons: [
        { src: 'images/android-chrome-192x192.png', sizes: '192x192', type: 'image/png' },
        { src: 'images/android-chrome-384x384.png', sizes: '384x384', type: 'image/png' },
      ],
      theme_color: '#ffffff',
      background_color: '#ffffff',
      display: 'standalone',
    });
    for (const icon of manifest.icons) await fetchText(page, `/${icon.src}`);
  });

  it('serves the two documents for assistants', async () => {
    const page = await open();
    const llms = (await fetchText(page, '/llms.txt')).text;
    expect(llms.split('\n')[0]).toBe('# Motoquill');
    expect(llms).toMatch(/^## Links$/m);
    expect(llms).toContain('`generate_simplefoc_code`');
    expect(llms).toContain('`generate_simplefoc_project`');
    expect(llms).toContain('never invent pin numbers');
    const descriptor = JSON.parse((await fetchText(page, '/mcp.json')).text) as Record<string, unknown>;
    expect(Object.keys(descriptor)).toEqual([
      'name',
      'title',
      'description',
      'websiteUrl',
      'repository',
      'transport',
      'tools',
      'instructions',
    ]);
    expect([descriptor.name, descriptor.title]).toEqual(['motoquill', 'Motoquill']);
    expect(descriptor.transport).toMatchObject({
      type: 'stdio',
      command: expect.any(String),
      args: expect.any(Array),
      note: expect.any(String),
    });
  });

  it('lists the packages the page ships, at their installed versions, in the notices', async () => {
    const page = await open();
    const { type, text } = await fetchText(page, '/THIRD-PARTY-NOTICES.txt');
    expect(type).toMatch(/^text\/plain/);
    const installed = (name: string): string =>
      (JSON.parse(readFileSync(new URL(`../node_modules/${name}/package.json`, import.meta.url), 'utf8')) as { version: string }).version;
    for (const [name, licence] of [
      ['solid-js', 'MIT'],
      ['highlight.js', 'BSD-3-Clause'],
      ['@fontsource-variable/roboto', 'OFL-1.1'],
    ] as const) {
      expect(text).toMatch(new RegExp(`^${name.replace(/[.]/g, '\\.')} ${installed(name)}\\n(.*\\n)*?  Licence:  ${licence}\\n`, 'm'));
    }
    expect(text).toContain('roboto-latin-wght-normal.woff2');
    expect(text).toContain('nlohmann/json');
    expect(text).toContain('SimpleFOC motor-control library. That\nlibrary is not part of Motoquill');
  });

  it('serves both notices documents that the notices line links, the desktop ones beside the page', async () => {
    const page = await open();
    const links = await page.$$eval('[data-block="notices"] a', (anchors) => anchors.map((a) => a.getAttribute('href') ?? ''));
    const documents = await Promise.all(links.map((href) => fetchText(page, href)));
    expect(documents.map(({ type }) => type)).toEqual([expect.stringMatching(/^text\/plain/), expect.stringMatching(/^text\/plain/)]);
    expect(documents.map(({ text }) => text.split('\n')[0])).toEqual([
      'Motoquill page: third-party notices',
      expect.stringMatching(/^Motoquill \S+ desktop application: third-party components$/),
    ]);
  });
});
