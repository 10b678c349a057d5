import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePage } from './fixture';
import { formStates, showState } from './formStates';

const { open } = usePage();

// Everything that sticks out: elements reaching past the page's sides, and form controls
// reaching past their card's inner edges.
function overflow(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const found: string[] = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) found.push(`page scrolls sideways to ${document.documentElement.scrollWidth}`);
    const name = (el: Element) =>
      `${el.localName}${el.id ? `#${el.id}` : ''}${el.className && typeof el.className === 'string' ? `.${el.className}` : ''}`;
    for (const el of Array.from(document.querySelectorAll('body *'))) {
      const box = el.getBoundingClientRect();
      if (box.width > 0 && (box.left < 0 || box.right > width))
        found.push(`${name(el)} spans ${Math.round(box.left)}..${Math.round(box.right)}`);
    }
    for (const control of Array.from(document.querySelectorAll('.section-card input, .section-card select, .section-card label'))) {
      const card = control.closest('.section-card') as HTMLElement;
      const inner = card.getBoundingClientRect();
      const style = getComputedStyle(card);
      const left = inner.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
      const right = inner.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight);
      const box = control.getBoundingClientRect();
      if (box.width > 0 && (box.left < left - 0.5 || box.right > right + 0.5))
        found.push(
          `${name(control)} leaves its card: ${Math.round(box.left)}..${Math.round(box.right)} in ${Math.round(left)}..${Math.round(right)}`,
        );
    }
    return found;
  });
}

describe('narrow windows', () => {
  const sizes: ReadonlyArray<readonly [number, number]> = [
    [320, 800],
    [390, 844],
    [640, 480],
  ];

  it.each(sizes)(
    'at %i x %i nothing is wider than the page and every control stays inside its card',
    async (width, height) => {
      const page = await open({ context: { viewport: { width, height } } });
      const found: Record<string, string[]> = {};
      for (const [name, steps] of formStates) {
        await showState(page, steps);
        const list = await overflow(page);
        if (list.length) found[name] = list;
      }
      expect(found).toEqual({});
    },
    60_000,
  );

  it('keeps the wrapped heading lines apart and clear of the fixed theme toggle at phone width', async () => {
    const page = await open({ context: { viewport: { width: 320, height: 800 } } });
    const { lines, toggle } = await page.evaluate(() => {
      const heading = document.querySelector('.intro h1') as HTMLElement;
      const range = document.createRange();
      range.selectNodeContents(heading);
      const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0);
      // One box per line: the text boxes of a line share their top.
      const tops = [...new Set(rects.map((r) => Math.round(r.top)))].sort((a, b) => a - b);
      const lines = tops.map((top) => {
        const onLine = rects.filter((r) => Math.round(r.top) === top);
        return {
          top: Math.min(...onLine.map((r) => r.top)),
          bottom: Math.max(...onLine.map((r) => r.bottom)),
          right: Math.max(...onLine.map((r) => r.right)),
        };
      });
      const t = (document.querySelector('button.theme-slider') as HTMLElement).getBoundingClientRect();
      return { lines, toggle: { top: t.top, bottom: t.bottom, left: t.left } };
    });
    expect(lines.length).toBeGreaterThan(1);
    for (let i = 1; i < lines.length; i++) expect(lines[i]!.top).toBeGreaterThanOrEqual(lines[i - 1]!.bottom - 1);
    for (const line of lines) expect(line.right <= toggle.left || line.top >= toggle.bottom).toBe(true);
  });
});
