import { AxeBuilder } from '@axe-core/playwright';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePage } from './fixture';
import { formStates, showState } from './formStates';
import { chooseFile } from './settings-file-actions';

const { open } = usePage();

type Theme = 'light' | 'dark';

// The colours that the product's look fixes and that stay below 4.5:1 against what they
// stand on: the accent of the product name, some code token colours, the grey hint, the
// muted notices line, the green toast and the import messages. Only these may fail the
// colour-contrast check, and only without the request for more contrast.
const fixedColours: Record<Theme, readonly string[]> = {
  light: ['.zest', '.marq-keyword', '.marq-type', '.marq-built_in', '.note.hint', '.notices a', '.copy-toast', '.ie-msg.ie-ok'],
  dark: ['.marq-comment', '.note.hint', '.copy-toast', '.ie-msg:not(.ie-ok)'],
};

// The page opens light and without a contrast request; showView switches both in place.
async function openPage(): Promise<Page> {
  return open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
}

type View = readonly [Theme, 'more' | 'no-preference'];
const views: readonly View[] = [
  ['light', 'no-preference'],
  ['dark', 'no-preference'],
  ['light', 'more'],
  ['dark', 'more'],
];

async function showView(page: Page, [theme, contrast]: View): Promise<void> {
  const dark = await page.evaluate(() => document.documentElement.classList.contains('dark'));
  if (dark !== (theme === 'dark')) await page.click('button.theme-slider');
  await page.emulateMedia({ contrast });
}

// The violations axe finds, each with the elements it names; a contrast failure of an
// element that one of the allowed selectors matches is left out. An element that has left
// the page since (the toast hides itself) is matched by its markup as axe saw it.
async function violations(
  page: Page,
  allowed: readonly string[],
  options: { include?: string | undefined; contrastOnly?: boolean } = {},
): Promise<string[]> {
  const builder = new AxeBuilder({ page });
  if (options.include) builder.include(options.include);
  if (options.contrastOnly) builder.withRules(['color-contrast']);
  // Off by default in axe: the 24 px spacing of small targets (the option rows' radio buttons).
  else builder.options({ rules: { 'target-size': { enabled: true } } });
  const results = await builder.analyze();
  const nodes = results.violations.flatMap((violation) =>
    violation.nodes.map((node) => ({ rule: violation.id, selector: node.target.join(' '), html: node.html })),
  );
  const fixed = await page.evaluate(
    ({ nodes, allowed }) =>
      nodes.map(({ rule, selector, html }) => {
        if (rule !== 'color-contrast') return false;
        const inPage = document.querySelector(selector);
        if (inPage) return allowed.some((s) => inPage.closest(s) !== null);
        const template = document.createElement('template');
        template.innerHTML = html;
        const seen = template.content.firstElementChild;
        return seen !== null && allowed.some((s) => seen.matches(s));
      }),
    { nodes, allowed },
  );
  return nodes.filter((_, i) => !fixed[i]).map(({ rule, selector }) => `${rule}: ${selector}`);
}

// The page with its messages on: an import's error message and the toast after a copy.
async function showMessages(page: Page): Promise<void> {
  await chooseFile(page, 'not json');
  await page.locator('.ie-msg').waitFor();
  await page.click('.copy-btn');
  // Checked once its slide-in has ended, in its final colours.
  await page.locator('.copy-toast').evaluate((el) => Promise.all(el.getAnimations().map((a) => a.finished)));
}

const allowedIn = ([theme, contrast]: View): readonly string[] => (contrast === 'more' ? [] : fixedColours[theme]);

// Every rule once per state; the colours, which alone differ between the themes and the
// contrast request, in each of the four views.
async function violationsInViews(page: Page, include?: string): Promise<Record<string, string[]>> {
  const found: Record<string, string[]> = {};
  for (const [index, view] of views.entries()) {
    await showView(page, view);
    const list = await violations(page, allowedIn(view), { include, contrastOnly: index > 0 });
    if (list.length) found[view.join(', contrast ')] = list;
  }
  return found;
}

// A full check of a long page takes seconds, more on a busy machine.
const axeTimeout = 90_000;

describe('axe-core in both themes, with and without more contrast', () => {
  it.each(formStates)(
    'finds nothing beyond the fixed colours with %s',
    async (_name, steps) => {
      const page = await openPage();
      await showState(page, steps);
      expect(await violationsInViews(page)).toEqual({});
    },
    axeTimeout,
  );

  it(
    'finds nothing beyond the fixed colours in an import message and the toast',
    async () => {
      const page = await openPage();
      const found: Record<string, string[]> = {};
      for (const view of views) {
        await showView(page, view);
        await showMessages(page);
        const list = await violations(page, allowedIn(view), { include: '.section-card[data-block="code"], .import-export' });
        if (list.length) found[view.join(', contrast ')] = list;
      }
      expect(found).toEqual({});
    },
    axeTimeout,
  );

  it(
    'finds nothing in the Save project dialog, with its notes on what is missing and what the board cannot do',
    async () => {
      const page = await openPage();
      // On the UNO: pin 9 twice, pin 4 without PWM, pin 7 without an interrupt; pulses per revolution missing.
      const pinFaults = {
        motorType: 'bldc',
        polePairs: '7',
        pwmDriverType: '3pwm',
        pwmA: '9',
        pwmB: '9',
        pwmC: '4',
        sensorType: 'encoder',
        encA: '7',
      };
      await chooseFile(page, JSON.stringify({ driverBoard: 'other', ...pinFaults }));
      await page.locator('.ie-msg').waitFor();
      const found: Record<string, string[]> = {};
      for (const view of views) {
        await showView(page, view);
        await page.click('.save-project-btn');
        await page.locator('.save-project-notes li').first().waitFor();
        const list = await violations(page, [], { include: 'dialog.save-project' });
        if (list.length) found[view.join(', contrast ')] = list;
        await page.keyboard.press('Escape');
      }
      expect(found).toEqual({});
    },
    axeTimeout,
  );

  it.each(['light', 'dark'] as const)('finds the success message readable with more contrast in the %s theme', async (theme) => {
    const page = await openPage();
    await showView(page, [theme, 'more']);
    await chooseFile(page, JSON.stringify({ motorType: 'bldc', driverBoard: 'other', sensorType: null }));
    await page.locator('.ie-msg.ie-ok').waitFor();
    // Checked at once: the success message clears itself after three seconds.
    expect(await violations(page, [], { include: '.import-export' })).toEqual([]);
  });
});
