import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { highlightCpp } from '../src/codeview/highlight';
import { markEveryKind } from '../src/codeview/markedKinds';
import { usePage } from './fixture';
import { buildWorkedExample, byId, importRecord } from './form-view';

const { open } = usePage();

// The code element's content after a step, and the same markup that a whole-text highlight of
// its text gives, as the page's own parser reads it (so quotes written as entities or not
// compare equal, while every span, class and character must match).
async function shownAndExpected(page: Page): Promise<{ text: string; shown: string; expected: string }> {
  const text = await page.locator('#code code').evaluate((code) => code.textContent ?? '');
  const expectedMarkup = markEveryKind(highlightCpp(text));
  return page.locator('#code code').evaluate((code, markup) => {
    const parsed = document.createElement('template');
    parsed.innerHTML = markup;
    return { text: code.textContent ?? '', shown: code.innerHTML, expected: parsed.innerHTML };
  }, expectedMarkup);
}

describe('code panel markup while typing', () => {
  it('equals a whole-text highlight after every keystroke', async () => {
    const page = await open();
    await buildWorkedExample(page);
    // Values that open and close strings, comments, template arguments, preprocessor lines and
    // raw strings, typed a character at a time into fields in different parts of the sketch.
    const typing: ReadonlyArray<readonly [string, string]> = [
      ['polepairs', '1/*x\b\b\b"q"<b\b\b\b\b\b23'],
      ['pwmb', 'R"(z)"\\\b\b\b\b\b\b\b'],
      ['voltagelimit', ' // limit \\\b\b\b\b;'],
      ['velocitylimit', 'f<int>(2) #x\nint'],
      ['pvel', "'#\u202E' /* TODO: */"],
      ['psuvoltage', '12); void f(int a) {'],
    ];
    const differing: string[] = [];
    let steps = 0;
    for (const [field, keys] of typing) {
      await page.locator(byId(field)).focus();
      await page.keyboard.press('End');
      for (const key of keys) {
        if (key === '\b') await page.keyboard.press('Backspace');
        else await page.keyboard.insertText(key);
        const { text, shown, expected } = await shownAndExpected(page);
        steps++;
        if (shown !== expected) differing.push(`${field} after ${JSON.stringify(key)}: ${text.slice(0, 80)}`);
      }
    }
    expect(steps).toBeGreaterThan(100);
    expect(differing).toEqual([]);
  });
});

describe('code panel updates', () => {
  it('keep the nodes of unchanged lines, and start afresh where something else changed the element', async () => {
    const page = await open();
    await buildWorkedExample(page);
    const before = await shownAndExpected(page);
    // The include line's first node, before a keystroke far below it.
    await page.locator('#code code').evaluate((code) => {
      (window as unknown as { firstLine: Node | null }).firstLine = code.firstChild;
    });
    await page.locator(byId('polepairs')).focus();
    await page.keyboard.press('End');
    await page.keyboard.insertText('1');
    await page.locator('#code code', { hasText: 'BLDCMotor(71)' }).waitFor();
    expect(await page.evaluate(() => (window as unknown as { firstLine: Node }).firstLine.isConnected)).toBe(true);
    const typed = await shownAndExpected(page);
    expect(typed.shown).toBe(typed.expected);

    // Another script takes a node out of the panel: the next change puts the whole sketch back.
    await page.locator('#code code').evaluate((code) => code.childNodes[3]?.remove());
    await page.keyboard.press('Backspace');
    await page.locator('#code code', { hasText: 'BLDCMotor(7)' }).waitFor();
    expect(await shownAndExpected(page)).toEqual(before);
  });
});

describe('bidirectional control characters in a value', () => {
  const line = 'motor.voltage_limit = 24; /*\u202E ;6 = timil_egatlov.rotom ;/*safe limit:*/';

  it('show as named markers, leave the line in reading order and stay in the copied text', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    await importRecord(page, { motorType: 'bldc', voltageLimit: `24; /*\u202E ;6 = timil_egatlov.rotom ;/*safe limit:*/` });
    // Every character of the line stands right of the one before it, as the compiler reads it.
    const lefts = await page.locator('#code code').evaluate((code, wanted) => {
      const text = code.textContent ?? '';
      const start = text.indexOf(wanted);
      const walker = document.createTreeWalker(code, NodeFilter.SHOW_TEXT);
      const positions: number[] = [];
      let offset = 0;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const length = node.textContent?.length ?? 0;
        for (let i = 0; i < length; i++) {
          const at = offset + i;
          if (at < start || at >= start + wanted.length || /[\s\u202E]/.test(text[at] ?? '')) continue;
          const range = document.createRange();
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          positions.push(range.getBoundingClientRect().left);
        }
        offset += length;
      }
      return positions;
    }, line);
    expect(lefts.length).toBeGreaterThan(40);
    expect(lefts.every((left, i) => i === 0 || left > (lefts[i - 1] as number))).toBe(true);
    const markers = page.locator('#code .bidi-control');
    expect(await markers.count()).toBe(1);
    expect(await markers.evaluate((el) => getComputedStyle(el, '::before').content)).toBe('"U+202E"');
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    expect(copied).toContain(line);
    expect(copied).not.toContain('U+202E');
  });

  it('are named beside the form field that holds them, while the field keeps the value', async () => {
    const page = await open();
    await importRecord(page, { motorType: 'bldc', voltageLimit: '24\u2066\u200F', polePairs: '7' });
    expect(await page.locator(byId('voltagelimit')).inputValue()).toBe('24\u2066\u200F');
    const note = page.locator('.field-pair:has([id="voltagelimit"]) .bidi-control-note');
    expect(await note.innerText()).toBe('U+2066 U+200F');
    expect(await page.locator('.bidi-control-note').count()).toBe(1);
    await page.locator(byId('voltagelimit')).fill('24');
    expect(await note.count()).toBe(0);
  });
});

describe('a line separator in a value', () => {
  it('leaves the rest of the line a comment, as the compiler reads it, marked in the code and beside the field', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    const value = '24; // limited below\u2028motor.voltage_limit = 6';
    await importRecord(page, { motorType: 'bldc', voltageLimit: value });
    const { text, shown, expected } = await shownAndExpected(page);
    expect(text).toContain(`motor.voltage_limit = ${value};`);
    expect(shown).toBe(expected);
    const comments = await page.locator('#code .marq-comment').allInnerTexts();
    expect(comments.some((comment) => comment.includes('limited below') && comment.endsWith('motor.voltage_limit = 6;'))).toBe(true);
    const markers = page.locator('#code .invisible-character');
    expect(await markers.count()).toBe(1);
    expect(await markers.evaluate((el) => getComputedStyle(el, '::before').content)).toBe('"U+2028"');
    expect(await page.locator('.field-pair:has([id="voltagelimit"]) .invisible-character-note').innerText()).toBe('U+2028');
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toContain(`motor.voltage_limit = ${value};`);
  });
});
