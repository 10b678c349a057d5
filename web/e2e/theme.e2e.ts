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

  it('shows the toggle and the side of its knob in forced colours', async () => {
    const page = await open();
    await page.emulateMedia({ forcedColors: 'active' });
    const look = () =>
      page.evaluate(() => {
        const track = document.querySelector('.slider-track')!;
        const knob = document.querySelector('.slider-knob')!;
        const t = track.getBoundingClientRect();
        const k = knob.getBoundingClientRect();
        return {
          border: getComputedStyle(track).borderTopWidth,
          knob: getComputedStyle(knob).backgroundColor,
          canvas: getComputedStyle(track).backgroundColor,
          side: k.left - t.left < t.right - k.right ? 'left' : 'right',
        };
      });
    const before = await look();
    expect(before).toMatchObject({ border: '2px', side: 'left' });
    expect(before.knob).not.toBe(before.canvas);
    await page.click('button.theme-slider');
    // Once the knob has slid over.
    await expect.poll(look).toMatchObject({ border: '2px', side: 'right', knob: before.knob });
  });

  it('moves the knob and shows the toast without motion when reduced motion is asked for', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    await page.emulateMedia({ reducedMotion: 'reduce' });
    expect(await page.locator('.slider-knob').evaluate((el) => getComputedStyle(el).transitionDuration)).toBe('0s');
    expect(await page.locator('.slider-track').evaluate((el) => getComputedStyle(el).transitionDuration)).toBe('0s');
    await page.click('.copy-btn');
    expect(await page.locator('.copy-toast').evaluate((el) => getComputedStyle(el).animationName)).toBe('none');
  });
});
