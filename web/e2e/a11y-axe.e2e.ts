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

async function openIn(theme: Theme, contrast: 'more' | 'no-preference'): Promise<Page> {
  const page = await open({
    beforeLoad: async (p) => {
      await p.emulateMedia({ contrast });
      if (theme === 'dark') await p.addInitScript(() => localStorage.setItem('theme', 'dark'));
    },
    context: { permissions: ['clipboard-read', 'clipboard-write'] },
  });
  return page;
}

// The violations axe finds, each with the elements it names; a contrast failure of an
// element that one of the allowed selectors matches is left out.
async function violations(page: Page, allowed: readonly string[], include?: string): Promise<string[]> {
  const builder = new AxeBuilder({ page });
  if (include) builder.include(include);
  const results = await builder.analyze();
  const found: string[] = [];
  for (const violation of results.violations) {
    for (const node of violation.nodes) {
      const selector = node.target.join(' ');
      if (violation.id === 'color-contrast' && allowed.length > 0) {
        const fixed = await page
          .locator(selector)
          .first()
          .evaluate((el, list) => list.some((s) => el.matches(s) || el.closest(s) !== null), allowed);
        if (fixed) continue;
      }
      found.push(`${violation.id}: ${selector}`);
    }
  }
  return found;
}

// The page with its messages on: the toast after a copy and an import's error message.
async function showMessages(page: Page): Promise<void> {
  await page.click('.copy-btn');
  // Checked once its slide-in has ended, in its final colours.
  await page.locator('.copy-toast').evaluate((el) => Promise.all(el.getAnimations().map((a) => a.finished)));
  await chooseFile(page, 'not json');
  await page.locator('.ie-msg').waitFor();
}

const cases: ReadonlyArray<readonly [Theme, 'more' | 'no-preference']> = [
  ['light', 'no-preference'],
  ['dark', 'no-preference'],
  ['light', 'more'],
  ['dark', 'more'],
];

describe('axe-core', () => {
  it.each(cases)(
    'finds nothing in the %s theme (contrast %s) in any form state beyond the fixed colours',
    async (theme, contrast) => {
      const page = await openIn(theme, contrast);
      const allowed = contrast === 'more' ? [] : fixedColours[theme];
      const found: Record<string, string[]> = {};
      for (const [name, steps] of formStates) {
        await showState(page, steps);
        const list = await violations(page, allowed);
        if (list.length) found[name] = list;
      }
      await showMessages(page);
      const messages = await violations(page, allowed);
      if (messages.length) found['with the toast and an import message'] = messages;
      expect(found).toEqual({});
    },
    120_000,
  );

  it.each(['light', 'dark'] as const)('finds the success message readable with more contrast (%s)', async (theme) => {
    const page = await openIn(theme, 'more');
    await chooseFile(page, JSON.stringify({ motorType: 'bldc', driverBoard: 'other', sensorType: null }));
    await page.locator('.ie-msg.ie-ok').waitFor();
    // Checked at once: the success message clears itself after three seconds.
    expect(await violations(page, [], '.import-export')).toEqual([]);
  });
});
