import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { pageStarted, usePage } from './fixture';

const { open } = usePage();

async function themeState(page: Page): Promise<{ dark: boolean; title: string | null; icon: string }> {
  return {
    dark: await page.evaluate(() => document.documentElement.classList.contains('dark')),
    title: await page.locator('button.theme-slider').getAttribute('title'),
    icon: (await page.locator('.theme-slider .slider-knob svg.icon circle').count()) ? 'sun' : 'moon',
  };
}

const light = { dark: false, title: 'Switch to dark mode', icon: 'moon' };
const dark = { dark: true, title: 'Switch to light mode', icon: 'sun' };

describe('theme', () => {
  it('starts light, toggles to dark, and comes back dark after a reload', async () => {
    const page = await open();
    expect(await themeState(page)).toEqual(light);
    expect(await page.locator('button.theme-slider').getAttribute('aria-label')).toBe('Toggle theme');
    await page.click('button.theme-slider');
    expect(await themeState(page)).toEqual(dark);
    expect(await page.evaluate(() => localStorage.getItem('theme'))).toBe('dark');
    await page.reload();
    await pageStarted(page);
    expect(await themeState(page)).toEqual(dark);
    await page.click('button.theme-slider');
    expect(await themeState(page)).toEqual(light);
    expect(await page.evaluate(() => localStorage.getItem('theme'))).toBe('light');
  });

  it.each(['', 'light', 'DARK', ' dark', 'true'])('starts light with the stored value %j', async (stored) => {
    const page = await open({
      beforeLoad: (p) => p.addInitScript((value) => localStorage.setItem('theme', value), stored),
    });
    expect(await themeState(page)).toEqual(light);
  });

  it('starts light and still toggles when local storage is unavailable', async () => {
    const page = await open({
      beforeLoad: (p) =>
        p.addInitScript(() =>
          Object.defineProperty(window, 'localStorage', {
            get() {
              throw new DOMException('denied', 'SecurityError');
            },
          }),
        ),
    });
    expect(await themeState(page)).toEqual(light);
    await page.click('button.theme-slider');
    expect(await themeState(page)).toEqual(dark);
  });

  it('uses the dark variables on cards and keeps the toast green', async () => {
    const page = await open({
      context: { permissions: ['clipboard-read', 'clipboard-write'] },
      beforeLoad: (p) => p.addInitScript(() => localStorage.setItem('theme', 'dark')),
    });
    const style = (selector: string, property: string) =>
      page
        .locator(selector)
        .first()
        .evaluate((el, p) => getComputedStyle(el).getPropertyValue(p), property);
    expect(await style('body', 'background-color')).toBe('rgb(26, 26, 26)');
    expect(await style('.section-card', 'background-color')).toBe('rgb(36, 36, 36)');
    expect(await style('#code', 'background-color')).toBe('rgb(30, 30, 30)');
    await page.click('.copy-btn');
    await page.locator('.copy-toast').waitFor();
    expect([await style('.copy-toast', 'background-color'), await style('.copy-toast', 'color')]).toEqual([
      'rgb(40, 167, 69)',
      'rgb(255, 255, 255)',
    ]);
  });
});
