import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { CDPSession, Page } from 'playwright-core';
import { defaultSketch, pageStarted, usePage } from './fixture';
import { byId, click, sketch } from './form-view';
import { formStates, showState } from './formStates';
import { ratio } from './contrast';
import { chooseFile } from './settings-file-actions';

const { open } = usePage();

// What the accessibility tree says of an element: its role, name and description.
async function axNode(page: Page, cdp: CDPSession, selector: string): Promise<{ role: string; name: string; description: string }> {
  const { root } = (await cdp.send('DOM.getDocument', { depth: 0 })) as { root: { nodeId: number } };
  const { nodeId } = (await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector })) as { nodeId: number };
  const { nodes } = (await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false })) as {
    nodes: { role?: { value?: string }; name?: { value?: string }; description?: { value?: string } }[];
  };
  const node = nodes[0];
  return { role: node?.role?.value ?? '', name: node?.name?.value ?? '', description: node?.description?.value ?? '' };
}

describe('help texts and names', () => {
  it('describes every form control by the help text that its pair, label or itself shows on hover', async () => {
    const page = await open();
    const cdp = await page.context().newCDPSession(page);
    const missing: string[] = [];
    for (const [state, steps] of formStates) {
      await showState(page, steps);
      // The form's controls: those of the closed Save project dialog are not in the tree.
      const controls = await page.$$eval('.section-card input, .section-card select', (elements) =>
        elements
          .filter((el) => !el.closest('dialog'))
          .map((el) => ({
            id: el.id,
            help:
              el.getAttribute('title') ??
              el.closest('.field-pair')?.getAttribute('title') ??
              document.querySelector(`label[for="${el.id}"]`)?.getAttribute('title') ??
              '',
          })),
      );
      for (const { id, help } of controls) {
        const node = await axNode(page, cdp, `[id="${id}"]`);
        if (!node.name || node.description !== help)
          missing.push(`${state} / ${id}: name "${node.name}", description "${node.description}"`);
      }
    }
    expect(missing).toEqual([]);
  }, 90_000);

  it('names the chip lists and groups each card under its question', async () => {
    const page = await open();
    const cdp = await page.context().newCDPSession(page);
    expect((await axNode(page, cdp, '[id="spiselector"]')).name).toBe('Magnetic SPI chip');
    expect((await axNode(page, cdp, '[id="i2cselector"]')).name).toBe('Magnetic I2C chip');
    expect(await axNode(page, cdp, '[data-block="driver"]')).toMatchObject({
      role: 'group',
      name: 'What driver type do you want to use or what board are you using?',
    });
    expect(await axNode(page, cdp, '[data-block="current-sense"]')).toMatchObject({
      role: 'group',
      name: 'What type of current sensing are you using or what board are you using?',
    });
  });

  it('tells with aria-pressed whether the dark theme is on', async () => {
    const page = await open();
    const toggle = page.locator('button.theme-slider');
    expect(await toggle.getAttribute('aria-pressed')).toBe('false');
    await toggle.click();
    expect(await toggle.getAttribute('aria-pressed')).toBe('true');
    await page.reload();
    await pageStarted(page);
    expect(await toggle.getAttribute('aria-pressed')).toBe('true');
  });
});

describe('status messages', () => {
  // A live region is announced only when it is already in the page as its text changes.
  it('shows "Copied!" and the import messages inside polite status regions that were there before', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    const regions = [
      '[data-block="code"] > [role="status"]:not(.sketch-status, .save-project-saved)',
      '[data-block="import-export"] > [role="status"]',
    ];
    for (const region of regions) expect(await page.locator(region).innerText()).toBe('');
    const before = await Promise.all(regions.map((region) => page.locator(region).elementHandle()));
    await page.click('.copy-btn');
    await chooseFile(page, 'not json');
    await page.locator('.ie-msg').waitFor();
    const texts = await Promise.all(before.map((handle) => handle?.evaluate((el) => el.textContent)));
    expect(texts).toEqual(['Copied!', 'Could not parse file. Make sure it is valid JSON.']);
  });
});

describe('keyboard', () => {
  // A clearing group per row, the steps that offer it and the option that Space clears.
  const clearing: ReadonlyArray<readonly [string, readonly string[], string]> = [
    ['motor', [], 'stepper'],
    ['driver', ['bldc'], '6pwm'],
    ['sensor', [], 'encoder'],
    ['current', [], 'lowside'],
    ['motioncontroller', ['encoder'], 'velocitycontrol'],
    ['torquecontroller', [], 'estimatedcurrent'],
    ['focmodulation', ['bldc', 'encoder'], 'trapezoid120'],
  ];

  it.each(clearing)('clears the checked option of the %s group with Space, as a click does', async (_group, steps, option) => {
    const page = await open();
    await showState(page, steps);
    const before = await sketch(page);
    await page.focus(byId(option));
    await page.keyboard.press('Space');
    expect(await page.isChecked(byId(option))).toBe(true);
    expect(await sketch(page)).not.toBe(before);
    await page.keyboard.press('Space');
    expect(await page.isChecked(byId(option))).toBe(false);
    expect(await sketch(page)).toBe(before);
    await page.keyboard.press('Space');
    expect(await page.isChecked(byId(option))).toBe(true);
  });

  it('keeps the checked PWM reading mode on Space, as a click does', async () => {
    const page = await open();
    await click(page, 'pwm');
    await page.focus(byId('blocking'));
    await page.keyboard.press('Space');
    expect(await page.isChecked(byId('blocking'))).toBe(true);
  });

  it('keeps Home and End inside the code box, at its edges too', async () => {
    const page = await open();
    await chooseFile(page, readFileSync(new URL('../../examples/worked-example.json', import.meta.url), 'utf8'));
    const box = page.locator('#code');
    await page.waitForFunction(() => {
      const code = document.getElementById('code');
      return code !== null && code.scrollHeight > code.clientHeight + 100;
    });
    await box.scrollIntoViewIfNeeded();
    await page.evaluate(() => window.scrollBy(0, 40));
    await box.focus();
    const where = () => page.evaluate(() => ({ page: Math.round(scrollY), box: Math.round(document.getElementById('code')!.scrollTop) }));
    const start = (await where()).page;
    expect(start).toBeGreaterThan(0);
    const bottom = await box.evaluate((el) => el.scrollHeight - el.clientHeight);
    // Each press twice: the second meets the box at its edge already.
    for (const [key, boxAt] of [
      ['End', bottom],
      ['End', bottom],
      ['Home', 0],
      ['Home', 0],
    ] as const) {
      await page.keyboard.press(key);
      expect(await where()).toEqual({ page: start, box: boxAt });
    }
  });

  it('rings the focused code box at 3:1 or more against what stands around it, in both themes', async () => {
    const page = await open();
    for (const theme of ['light', 'dark']) {
      // By keyboard, as the ring is shown for the keyboard's focus.
      if (theme === 'dark') {
        await page.focus('button.theme-slider');
        await page.keyboard.press('Enter');
      }
      await page.locator('#code').focus();
      const colours = await page.locator('#code').evaluate((el) => {
        const around = (from: Element | null): string => {
          for (let at = from; at; at = at.parentElement) {
            const bg = getComputedStyle(at).backgroundColor;
            if (bg !== 'rgba(0, 0, 0, 0)' && bg !== 'transparent') return bg;
          }
          return getComputedStyle(document.documentElement).backgroundColor;
        };
        const style = getComputedStyle(el);
        return { ring: style.outlineColor, width: style.outlineWidth, outside: around(el.parentElement), inside: style.backgroundColor };
      });
      expect(colours.width).toBe('2px');
      expect(ratio(colours.ring, colours.outside), `${theme} ${JSON.stringify(colours)}`).toBeGreaterThanOrEqual(3);
      expect(ratio(colours.ring, colours.inside), `${theme} ${JSON.stringify(colours)}`).toBeGreaterThanOrEqual(3);
    }
  });

  it('offers "Skip to code" first, visible only while focused, and it leads to the sketch', async () => {
    const page = await open();
    const link = page.locator('a.skip-link');
    const size = () => link.evaluate((el) => [el.getBoundingClientRect().width, el.getBoundingClientRect().height]);
    expect(await link.innerText()).toBe('Skip to code');
    expect(Math.max(...(await size()))).toBeLessThanOrEqual(1);
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.classList.contains('skip-link'))).toBe(true);
    expect(Math.min(...(await size()))).toBeGreaterThan(10);
    await page.keyboard.press('Enter');
    // The code box is in view, and the focus is on it or one Tab before the card's controls.
    const focusInCode = () => page.evaluate(() => document.activeElement?.closest('[data-block="code"]') !== null);
    if (!(await focusInCode())) await page.keyboard.press('Tab');
    expect(await focusInCode()).toBe(true);
    expect(
      await page.locator('#code').evaluate((el) => el.getBoundingClientRect().top >= 0 && el.getBoundingClientRect().top < innerHeight),
    ).toBe(true);
    expect(await sketch(page)).toBe(defaultSketch);
  });
});
