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

describe('what counts as filled', () => {
  const pins = { polepairs: '7', pwma: '9', pwmb: '10', pwmc: '11' };
  // Each value put in whole, as a paste does: a typed tab would move the focus instead.
  // prettier-ignore
  it.each<[string, readonly string[], Record<string, string>, string]>([
    ['blank pole pairs', ['bldc', '3pwm', 'nones'], { ...pins, polepairs: ' ' }, 'Missing: Pole pairs'],
    ['a tab for phase C', ['bldc', '3pwm', 'nones'], { ...pins, pwmc: '\t' }, 'Missing: PWM pin phase C'],
    ['no-break spaces for phase A', ['bldc', '3pwm', 'nones'], { ...pins, pwma: '\u00a0\u00a0' }, 'Missing: PWM pin phase A'],
    ['a blank AS5147 chip select', ['bldc', '3pwm', 'spi', 'spiselector:as5147'], { ...pins, csas5147: ' ' }, 'Missing: Chip select pin'],
    ['values with blanks around them', ['bldc', '3pwm', 'nones'], { ...pins, polepairs: ' 7 ', pwma: '9\t' }, 'All required settings are filled.'],
  ])('%s', async (_name, steps, texts, expected) => {
    const page = await open();
    await act(page, steps);
    for (const [id, text] of Object.entries(texts)) await page.fill(`[id="${id}"]`, text);
    expect(await page.locator('[id="polepairs"]').inputValue()).toBe(texts.polepairs);
    await expectStatus(page, expected);
  });
});

describe('values that will not compile', () => {
  it('are named with the core reason, each a link to its field, while the form keeps and marks nothing', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=seven', '3pwm', 'pwma=9 10', 'pwmb=10', 'pwmc=11', 'nones']);
    await expectStatus(
      page,
      'All required settings are filled, but 2 values will not compile: Pole pairs ("seven" is not a number), PWM pin phase A ("9 10" is not one pin).',
    );
    expect(await page.locator('[data-block="status-summary"]').innerText()).toBe('2 values will not compile');
    expect(await page.locator('[id="pwma"]').inputValue()).toBe('9 10');
    expect(await page.locator('[aria-invalid]').count()).toBe(0);
    await status(page).getByRole('button', { name: 'PWM pin phase A' }).click();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('pwma');
    // Put right, the line says filled again.
    await page.fill('[id="pwma"]', '9');
    await page.fill('[id="polepairs"]', '7');
    await expectStatus(page, 'All required settings are filled.');
  });
});

describe('the short status at the top of the form', () => {
  const summary = (page: Page) => page.locator('[data-block="status-summary"]');

  it('is in view beside the first fields, counts what is missing and leads to the list', async () => {
    const page = await open();
    await expectStatus(page, 'Missing: Motor type, Sensor type');
    expect(await summary(page).innerText()).toBe('2 settings missing');
    await page.focus('[id="bldc"]');
    const inView = (selector: string) =>
      page.locator(selector).evaluate((el) => {
        const box = el.getBoundingClientRect();
        return box.top >= 0 && box.bottom <= innerHeight;
      });
    expect(await inView('[data-block="status-summary"]')).toBe(true);
    await summary(page).getByRole('button', { name: '2 settings missing' }).click();
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Motor type');
    expect(await inView('[data-block="code"] .sketch-status')).toBe(true);
  });

  it('follows the status line to one missing and to none', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=7', '3pwm', 'pwma=9', 'pwmb=10', 'nones']);
    await expectStatus(page, 'Missing: PWM pin phase C');
    expect(await summary(page).innerText()).toBe('1 setting missing');
    await act(page, ['pwmc=11']);
    await expectStatus(page, 'All required settings are filled.');
    expect(await summary(page).innerText()).toBe('All required settings are filled.');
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
