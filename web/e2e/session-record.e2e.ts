import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { pageStarted, usePage } from './fixture';

const { open } = usePage();

const asDesktopWindow = (page: Page) => page.addInitScript(() => Object.defineProperty(window, '__HOST_INTERNALS__', { value: {} }));

describe('the desktop window keeps the record for a reload', () => {
  it('writes it once typing pauses, and at once when the page is left before the pause', async () => {
    const page = await open({ beforeLoad: asDesktopWindow });
    await page.click('[id="bldc"]');
    await page.locator('[id="polepairs"]').pressSequentially('11');
    await page.waitForFunction(() => JSON.parse(sessionStorage.getItem('motoquill-record') ?? '{}').polePairs === '11');

    // A keystroke and the page hide in one task, so no pause can come between: the page hide
    // writes what the pause had not yet.
    const keptAround = await page.evaluate(() => {
      const read = (): unknown => JSON.parse(sessionStorage.getItem('motoquill-record') ?? '{}').polePairs;
      const field = document.getElementById('polepairs') as HTMLInputElement;
      field.value += '4';
      field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: '4' }));
      const before = read();
      window.dispatchEvent(new PageTransitionEvent('pagehide'));
      return [before, read()];
    });
    expect(keptAround).toEqual(['11', '114']);
    await page.reload();
    await pageStarted(page);
    expect(await page.locator('[id="polepairs"]').inputValue()).toBe('114');
  });
});
