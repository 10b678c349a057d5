import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchChromium } from './browser';
import { defaultSketch, usePage } from './fixture';
import { servePage } from './servePage';

const { open } = usePage();

// Records every element and text taken out of the document while the page script takes the
// markup over, under its parent. Comments are the view runtime's own position markers.
function recordRemovedNodes(): void {
  const removed: string[] = [];
  (window as unknown as { removedNodes: string[] }).removedNodes = removed;
  new MutationObserver((records) => {
    for (const record of records)
      for (const node of Array.from(record.removedNodes)) {
        if (node.nodeType === Node.COMMENT_NODE) continue;
        const parent = (record.target as Element).localName;
        removed.push(
          node instanceof Element ? `${parent} > <${node.localName}> ${node.textContent ?? ''}` : `${parent} > "${node.textContent ?? ''}"`,
        );
      }
  }).observe(document, { childList: true, subtree: true });
}

// Setting the title again replaces the title element's text.
const titleSetAgain = 'title > "Motoquill"';

const removedNodes = (page: Page): Promise<string[]> => page.evaluate(() => (window as unknown as { removedNodes: string[] }).removedNodes);

describe('prerendered page', () => {
  let browser: Browser;
  let server: Awaited<ReturnType<typeof servePage>>;
  beforeAll(async () => {
    [browser, server] = await Promise.all([launchChromium(), servePage()]);
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  it('shows the whole page, frame and form, before any script runs', async () => {
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(`${server.url}/`);
    const blocks = (p: Page): Promise<(string | null)[]> =>
      p.$$eval('#app > [data-block]', (nodes) => nodes.map((n) => n.getAttribute('data-block')));
    const served = await blocks(page);
    expect(served).toHaveLength(16);
    expect(served).toEqual(await blocks(await open()));
    const text = await page.locator('#app').innerText();
    for (const shown of [
      'Motoquill by Larkfield Labs',
      'Fields in (parentheses) are optional.',
      'Download the Motoquill for offline use (Windows .exe).',
      'Switch to Motoquill V1.',
      'Export',
      'Import',
      'What type of motor are you using?',
      'Please leave your suggestion or the mistake you found here:',
      'Third-party notices and licenses · Desktop app notices and licenses',
    ])
      expect(text).toContain(shown);
    expect(await page.locator('#code code').textContent()).toBe(defaultSketch);
    expect(await page.locator('#code code span').count()).toBeGreaterThan(0);
    expect(await page.locator('.ie-msg').count()).toBe(0);
    await context.close();
  });
});

describe('taking over the served markup', () => {
  it('removes no served element or text in a browser', async () => {
    const page = await open({ beforeLoad: (p) => p.addInitScript(recordRemovedNodes) });
    expect(await removedNodes(page)).toEqual([titleSetAgain]);
  });

  it('removes only the download paragraph inside the desktop host', async () => {
    const page = await open({
      beforeLoad: async (p) => {
        await p.addInitScript(recordRemovedNodes);
        await p.addInitScript(() => Object.defineProperty(window, '__HOST_INTERNALS__', { value: {} }));
      },
    });
    expect(await removedNodes(page)).toEqual([titleSetAgain, 'div > <p> Download the Motoquill for offline use (Windows .exe). ']);
  });
});
