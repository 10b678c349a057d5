import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePage } from './fixture';
import { act, buildWorkedExample } from './form-view';

const { open } = usePage();

const status = (page: Page) => page.locator('[data-block="code"] .sketch-status');
// The line follows the record once the page has shown the change, so it is waited for.
async function expectStatus(page: Page, text: string): Promise<void> {
  const selector = '[data-block="code"] .sketch-status';
  try {
    await page.waitForFunction(
      ({ selector, text }) => document.querySelector<HTMLElement>(selector)?.innerText === text,
      { selector, text },
      { timeout: 10_000 },
    );
  } catch {
    expect(await status(page).innerText(), 'the status line within 10 s').toBe(text);
  }
}

// The ids of the controls marked as required, a radio button by its group's name.
const markedRequired = (page: Page): Promise<string[]> =>
  page.$$eval('[aria-required="true"]', (elements) => [
    ...new Set(elements.map((el) => (el instanceof HTMLInputElement && el.type === 'radio' ? `group ${el.name}` : el.id))),
  ]);

describe('the status line beside Copy', () => {
  it('names what the defaults lack, in a polite region that was there before', async () => {
    const page = await open();
    expect(await status(page).getAttribute('role')).toBe('status');
    await expectStatus(page, 'Missing: Motor type, Sensor type');
    const region = await status(page).elementHandle();
    await act(page, ['bldc']);
    await expectStatus(page, 'Missing: Pole pairs, Driver type, Sensor type');
    expect(await region?.evaluate((el) => el.isConnected)).toBe(true);
  });

  it('says the worked example is complete', async () => {
    const page = await open();
    await buildWorkedExample(page);
    await expectStatus(page, 'All required settings are filled.');
    expect(await status(page).locator('button').count()).toBe(0);
  });

  it('lists missing pins as buttons that take the focus to their fields, and changes neither record nor sketch', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=7', '3pwm', 'pwmb=10', 'nones']);
    const sketchBefore = await page.locator('#code').innerText();
    await expectStatus(page, 'Missing: PWM pin phase A, PWM pin phase C');
    await status(page).getByRole('button', { name: 'PWM pin phase C' }).click();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('pwmc');
    await status(page).getByRole('button', { name: 'PWM pin phase A' }).click();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('pwma');
    expect(await page.locator('#code').innerText()).toBe(sketchBefore);
    // Nothing is marked as wrong: the empty fields look like any other.
    await page.locator('.copy-btn').focus();
    const [empty, filled] = await Promise.all(
      ['#pwma', '#pwmb'].map((id) => page.locator(id).evaluate((el) => getComputedStyle(el).borderColor)),
    );
    expect(empty).toBe(filled);
  });

  it('moves the focus to a missing choice: its first option', async () => {
    const page = await open();
    await status(page).getByRole('button', { name: 'Sensor type' }).click();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('nones');
  });
});

describe('aria-required', () => {
  // prettier-ignore
  it.each<[string, readonly string[], readonly string[]]>([
    // The board and sensor lists always hold one of their entries: nothing can be missing there.
    ['the defaults', [], ['group motor', 'group sensor']],
    ['BLDC with 3-PWM, encoder and inline sensing', ['bldc', '3pwm', 'encoder', 'inline'], [
      'group motor', 'polepairs', 'group driver', 'pwma', 'pwmb', 'pwmc', 'group sensor', 'a', 'b', 'ppr', 'shunti', 'gaini',
      'currentai', 'currentbi',
    ]],
  ])('marks exactly the shown required controls with %s', async (_name, steps, expected) => {
    const page = await open();
    await act(page, steps);
    expect(await markedRequired(page)).toEqual(expected);
  });
});
