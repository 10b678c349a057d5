import { readFileSync } from 'node:fs';
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { highlightCpp } from '../src/codeview/highlight';
import { markEveryKind } from '../src/codeview/markedKinds';
import { longValueClass } from '../src/form/blocks/longValue';
import { longLineClass } from '../src/codeview/panelWriter';
import { loadCoreForTests } from '../src/settings/coreForTests.testutil';
import { usePage } from './fixture';
import { importFile, imported } from './settings-file-actions';

const { open } = usePage();

// The worked example with three long values: one word, broken anywhere, with a word to find in
// its middle; words with spaces, wrapped at them; and tabs, each taking a row's room up to the
// next tab stop, so that the estimate before layout is far below the laid-out height.
const workedExample = JSON.parse(readFileSync(new URL('../../examples/worked-example.json', import.meta.url), 'utf8')) as object;
const file = JSON.stringify({
  ...workedExample,
  voltageLimit: `${'x'.repeat(60000)}needle${'x'.repeat(60000)}`,
  psuVoltage: 'yy '.repeat(20000),
  velocityLimit: 'a\t'.repeat(1500),
});
let sketch = '';

beforeAll(async () => {
  const core = await loadCoreForTests();
  expect(core.importText(file).status).toBe('imported');
  sketch = core.generate();
});

async function openWithLongLines(): Promise<Page> {
  const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
  expect(await importFile(page, file)).toEqual(imported);
  expect(await page.locator(`#code code > .${longLineClass}`).count()).toBe(3);
  return page;
}

// Waits for two frames, so that what a scroll brought into view has been laid out.
const frames = (page: Page): Promise<void> =>
  page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));

describe('long lines in the code panel', () => {
  it('keep the text, Copy and the markup of the whole highlight, with no line feed added', async () => {
    const page = await openWithLongLines();
    const code = page.locator('#code code');
    expect(await code.textContent()).toBe(sketch);
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(sketch);
    // The blocks aside, the markup is the whole text's highlight, as the page's parser reads it.
    const { shown, expected } = await code.evaluate(
      (element, markup) => {
        const copy = element.cloneNode(true) as HTMLElement;
        for (const block of Array.from(copy.querySelectorAll('.long-line'))) block.replaceWith(...Array.from(block.childNodes));
        const parsed = document.createElement('template');
        parsed.innerHTML = markup;
        return { shown: copy.innerHTML, expected: parsed.innerHTML };
      },
      markEveryKind(highlightCpp(sketch)),
    );
    expect(shown === expected).toBe(true);
    // The fields of the long values, and only they, take the fast text path.
    expect(await page.locator(`input.${longValueClass}`).evaluateAll((fields) => fields.map((field) => field.id).sort())).toEqual([
      'psuvoltage',
      'velocitylimit',
      'voltagelimit',
    ]);
  });

  it('give the scroll height of the plain panel once laid out, and the keyboard and find reach every line', async () => {
    const page = await openWithLongLines();
    const box = page.locator('#code');
    const height = (): Promise<number> => box.evaluate((element) => element.scrollHeight);
    const estimated = await height();
    // Through the whole box in view (the engine lays out only blocks near the viewport), so
    // that every block is laid out once.
    await box.evaluate((element) => element.scrollIntoView({ block: 'center' }));
    for (let top = 0; top < (await height()); top += 400) {
      await box.evaluate((element, at) => (element.scrollTop = at), top);
      await frames(page);
    }
    const laidOut = await height();
    const { plain, line } = await box.evaluate((element) => {
      const code = element.querySelector('code') as HTMLElement;
      const copy = code.cloneNode(true) as HTMLElement;
      for (const block of Array.from(copy.querySelectorAll('.long-line'))) block.replaceWith(...Array.from(block.childNodes));
      const original = Array.from(code.childNodes);
      code.replaceChildren(...Array.from(copy.childNodes));
      const plain = element.scrollHeight;
      code.replaceChildren(...original);
      return { plain, line: parseFloat(getComputedStyle(code).lineHeight) || 1.2 * parseFloat(getComputedStyle(code).fontSize) };
    });
    expect(Math.abs(laidOut - plain)).toBeLessThanOrEqual(line);
    expect(estimated / plain).toBeGreaterThan(0.75);
    expect(estimated / plain).toBeLessThan(1.33);

    await box.focus();
    await page.keyboard.press('End');
    await page.waitForFunction(() => {
      const element = document.getElementById('code') as HTMLElement;
      return element.scrollHeight - element.scrollTop - element.clientHeight <= 1;
    });
    await frames(page);
    const atEnd = await box.evaluate((element) => {
      const range = document.createRange();
      range.selectNodeContents(element.querySelector('code') as HTMLElement);
      const rects = range.getClientRects();
      const last = rects[rects.length - 1] as DOMRect;
      const shown = element.getBoundingClientRect();
      return { bottom: element.scrollTop + element.clientHeight, height: element.scrollHeight, inView: last.bottom <= shown.bottom + 1 };
    });
    expect(atEnd.height - atEnd.bottom).toBeLessThanOrEqual(1);
    expect(atEnd.inView).toBe(true);
    await page.keyboard.press('Home');
    await page.waitForFunction(() => (document.getElementById('code') as HTMLElement).scrollTop === 0);

    // Find goes through the page from the top: past the form field that holds the value too.
    const found = await page.evaluate(() => {
      const find = (window as unknown as { find: (text: string) => boolean }).find;
      for (let hit = 0; hit < 4 && find('needle'); hit++) {
        const selection = getSelection();
        const node = selection?.anchorNode;
        const element = node instanceof Element ? node : node?.parentElement;
        if (element?.closest('.long-line')) return { hit: true, text: selection?.toString(), inBlock: true };
      }
      return { hit: false };
    });
    expect(found).toEqual({ hit: true, text: 'needle', inBlock: true });
  });
});
