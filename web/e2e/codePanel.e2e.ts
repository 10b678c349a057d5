import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { highlightCpp } from '../src/codeview/highlight';
import { defaultSketch, usePage } from './fixture';

const { open } = usePage();

const codeText = (page: Page): Promise<string> => page.locator('#code').innerText();
const toastCount = (page: Page): Promise<number> => page.locator('.copy-toast').count();

describe('code panel', () => {
  it('shows the highlighted default sketch right after start, as the highlighter wrote it', async () => {
    const page = await open();
    expect(await codeText(page)).toBe(defaultSketch);
    const code = page.locator('#code > pre > code');
    expect(await code.getAttribute('class')).toBeNull();
    expect(await code.innerHTML()).toBe(highlightCpp(defaultSketch));
    expect(await code.locator('.marq-meta > .marq-string').innerText()).toBe('<SimpleFOC.h>');
  });

  it('shows angle brackets literally and holds nothing but token spans', async () => {
    const page = await open();
    const elements = await page.$$eval('#code code *', (nodes) => nodes.map((n) => `${n.tagName}.${n.className.split(' ')[0] ?? ''}`));
    expect(elements.every((e) => /^SPAN\.marq-/.test(e))).toBe(true);
    expect(await page.locator('#code code').textContent()).toContain('#include <SimpleFOC.h>');
    expect(await page.locator('#code code').innerHTML()).toContain('&lt;SimpleFOC.h&gt;');
  });

  it('lays out the panel: container, button and, after a copy, the toast, in this order', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    const card = page.locator('[data-block="code"]');
    expect(await card.locator('h2.section-title').innerText()).toBe('Code');
    expect(await card.locator('h2 a, h2 img').count()).toBe(0);
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    const order = await card.evaluate((el) => Array.from(el.children).map((c) => c.id || c.className || c.getAttribute('role')));
    // The toast appears inside a live region that is always there, so it is announced; the
    // sketch's status line follows. Where a saved project went is told beside its button.
    expect(order).toEqual([
      'section-title',
      'code',
      'copy-btn',
      'panel-btn save-project-btn',
      'save-project-saved',
      'save-project',
      'status',
      'sketch-status',
    ]);
    expect(await card.locator(':scope > [role="status"]:not(.sketch-status) > [role="status"] > .copy-toast').count()).toBe(1);
    expect(await page.locator('.copy-btn').innerText()).toBe('Copy code');
  });
});

describe('Copy code', () => {
  it('writes the shown text to a granted clipboard and shows the toast', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    expect(await page.locator('.copy-toast').innerText()).toBe('Copied!');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(defaultSketch);
  });

  it('copies through the selection when the clipboard write is refused, and leaves no selection', async () => {
    const page = await open({
      context: { permissions: ['clipboard-read', 'clipboard-write'] },
      beforeLoad: (p) =>
        p.addInitScript(() => {
          const copied: string[] = [];
          (window as unknown as { copiedSelections: string[] }).copiedSelections = copied;
          navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
          const execCommand = document.execCommand.bind(document);
          document.execCommand = (command: string, ...rest: unknown[]) => {
            if (command === 'copy') copied.push(String(window.getSelection()));
            return execCommand(command, ...(rest as [boolean, string]));
          };
        }),
    });
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    const copied = await page.evaluate(() => (window as unknown as { copiedSelections: string[] }).copiedSelections);
    expect(copied).toEqual([defaultSketch]);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(defaultSketch);
    expect(await page.evaluate(() => window.getSelection()?.rangeCount)).toBe(0);
  });

  it('keeps one toast through a second click and hides it 2 s after the last click', async () => {
    const page = await open({
      context: { permissions: ['clipboard-read', 'clipboard-write'] },
      beforeLoad: async (p) => {
        await p.clock.install();
        // The clipboard write finishes in real time, not on the installed clock: the test
        // waits for each one before it moves the clock on.
        await p.addInitScript(() => {
          const w = window as unknown as { clipboardWrites: number };
          w.clipboardWrites = 0;
          const write = navigator.clipboard.writeText.bind(navigator.clipboard);
          navigator.clipboard.writeText = (text: string) => write(text).finally(() => void w.clipboardWrites++);
        });
      },
    });
    const writesDone = (count: number) =>
      page.waitForFunction((n) => (window as unknown as { clipboardWrites: number }).clipboardWrites >= n, count, { polling: 10 });
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    await page.locator('.copy-toast').evaluate((el) => el.setAttribute('data-first', ''));
    await page.clock.runFor(1000);
    await page.click('.copy-btn');
    await writesDone(2);
    await page.clock.runFor(1500);
    expect(await toastCount(page)).toBe(1);
    expect(await page.locator('.copy-toast[data-first]').count()).toBe(1);
    await page.clock.runFor(600);
    await page.locator('.copy-toast').waitFor({ state: 'detached' });
    expect(await toastCount(page)).toBe(0);
  });
});
