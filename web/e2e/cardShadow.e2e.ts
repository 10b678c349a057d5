import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePage } from './fixture';

const { open } = usePage();

// The look the cards' shadow picture stands for: the box-shadow it replaced, in each theme.
const boxShadow = { light: '0 1px 3px rgba(0, 0, 0, 0.06)', dark: '0 1px 3px rgba(0, 0, 0, 0.4)' };
const asBoxShadow = (shadow: string): string => `.section-card { box-shadow: ${shadow}; } .section-card::before { display: none; }`;

// Each card with 12 px around it, as PNG pictures, in page order.
async function cardPictures(page: Page, count: number): Promise<Buffer[]> {
  const pictures: Buffer[] = [];
  for (const card of (await page.locator('.section-card').all()).slice(0, count)) {
    await card.scrollIntoViewIfNeeded();
    const box = await card.boundingBox();
    if (!box) throw new Error('a card is not shown');
    const clip = {
      x: Math.floor(box.x) - 12,
      y: Math.floor(box.y) - 12,
      width: Math.ceil(box.width) + 24,
      height: Math.ceil(box.height) + 24,
    };
    pictures.push(await page.screenshot({ clip }));
  }
  return pictures;
}

// The largest difference of a colour channel, and the share of pixels off by more than 2.
async function difference(page: Page, a: Buffer, b: Buffer): Promise<{ most: number; offShare: number }> {
  return page.evaluate(
    async ([first, second]) => {
      const pixels = async (png: string): Promise<Uint8ClampedArray> => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        if (!context) throw new Error('no canvas');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      };
      const [p, q] = [await pixels(first as string), await pixels(second as string)];
      if (p.length !== q.length) throw new Error('the pictures differ in size');
      let most = 0;
      let off = 0;
      for (let i = 0; i < p.length; i += 4) {
        const d = Math.max(...[0, 1, 2].map((c) => Math.abs((p[i + c] ?? 0) - (q[i + c] ?? 0))));
        most = Math.max(most, d);
        if (d > 2) off++;
      }
      return { most, offShare: off / (p.length / 4) };
    },
    [a.toString('base64'), b.toString('base64')],
  );
}

describe('the cards’ shadow', () => {
  it.each([
    ['light', 1],
    ['light', 2],
    ['dark', 1],
    ['dark', 2],
  ] as const)('looks as the box-shadow it stands for, %s theme at scale %d', async (theme, scale) => {
    const page = await open({
      context: { deviceScaleFactor: scale },
      beforeLoad: (p) => p.addInitScript((stored) => localStorage.setItem('theme', stored), theme),
    });
    const drawn = await cardPictures(page, 3);
    await page.addStyleTag({ content: asBoxShadow(boxShadow[theme]) });
    const reference = await cardPictures(page, 3);
    for (const [i, picture] of drawn.entries()) {
      const { most, offShare } = await difference(page, picture, reference[i] as Buffer);
      expect(most, `card ${i + 1}`).toBeLessThanOrEqual(8);
      expect(offShare, `card ${i + 1}`).toBeLessThan(0.001);
    }
  });
});
