import { afterAll, beforeAll } from 'vitest';
import type { Browser, BrowserContext, BrowserContextOptions, Page } from 'playwright-core';
import { launchChromium } from './browser';
import { pageStartedAttribute } from '../src/shell/pageStarted';
import { servePage } from './servePage';

// One server and one browser per test file; every test opens its own context, so local
// storage and permissions start fresh.
export function usePage(): { open: (options?: OpenOptions) => Promise<Page> } {
  let browser: Browser;
  let server: Awaited<ReturnType<typeof servePage>>;
  const contexts: BrowserContext[] = [];

  beforeAll(async () => {
    server = await servePage();
    browser = await launchChromium();
  });
  afterAll(async () => {
    await Promise.all(contexts.map((context) => context.close()));
    await browser?.close();
    await server?.close();
  });

  return {
    async open(options: OpenOptions = {}): Promise<Page> {
      const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, ...options.context });
      contexts.push(context);
      const page = await context.newPage();
      const errors: string[] = [];
      page.on('pageerror', (error) => errors.push(error.message));
      if (options.beforeLoad) await options.beforeLoad(page);
      await page.goto(`${server.url}/`);
      await pageStarted(page);
      if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
      return page;
    },
  };
}

export interface OpenOptions {
  context?: BrowserContextOptions;
  beforeLoad?: (page: Page) => Promise<unknown>;
}

export const defaultSketch = '#include <SimpleFOC.h>\n\nvoid setup() {\n}\n\nvoid loop() {\n}';

// Once the page script has taken the served page over (the served page already shows the sketch).
export const pageStarted = (page: Page): Promise<void> => page.locator(`html[${pageStartedAttribute}]`).waitFor({ state: 'attached' });
