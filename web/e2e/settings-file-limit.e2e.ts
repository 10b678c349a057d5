import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { loadCoreForTests } from '../src/settings/coreForTests.testutil';
import type { Core } from '../src/settings/core';
import { pageStarted, usePage } from './fixture';
import { codeText, exportFile, importFile, imported, shownMessage } from './settings-file-actions';

const { open } = usePage();

// Both limits of the record: 4 MiB as exported (every choice counted at its longest option),
// and 524288 UTF-16 code units in a text field (what a field of the desktop window keeps).
const overLimit = {
  text: 'Not kept: settings are limited to 4 MiB, and a field to 524288 characters.',
  classes: 'ie-msg',
  colour: 'rgb(192, 57, 43)',
};
const fieldLimit = 524288;
const filled = ['voltageLimit', 'velocityLimit', 'psuVoltage', 'iVel', 'velFilter', 'pwmA', 'pwmB', 'pwmC'];

// The worked example's motor and driver with text fields filled in turn to the longest value a
// field keeps, the last one with `last` characters.
function fileWith(last: number): string {
  const values: Record<string, unknown> = { motorType: 'bldc', driverBoard: 'other', pwmDriverType: '3pwm', sensorType: null };
  let left = last + fieldLimit * (filled.length - 1);
  for (const name of filled) {
    const length = Math.min(left, fieldLimit);
    values[name] = 'x'.repeat(length);
    left -= length;
  }
  return JSON.stringify(values);
}

// The largest record an import takes, found with the core itself.
function largestFile(core: Core): { fits: string; over: string } {
  let low = 0;
  let high = fieldLimit;
  while (high - low > 1) {
    const middle = Math.floor((low + high) / 2);
    if (core.importText(fileWith(middle)).status === 'imported') low = middle;
    else high = middle;
  }
  expect(core.importText(fileWith(low + 1)).status).toBe('over-limit');
  return { fits: fileWith(low), over: fileWith(low + 1) };
}

const withDesktopFlag = (page: Page) => page.addInitScript(() => Object.defineProperty(window, '__HOST_INTERNALS__', { value: {} }));

describe('the settings limits', () => {
  let largest: { fits: string; over: string };
  beforeAll(async () => {
    largest = largestFile(await loadCoreForTests());
  });

  it('exports the largest record the import takes into a file that imports again, and keeps it across a reload', async () => {
    const page = await open({ beforeLoad: withDesktopFlag });
    expect(await importFile(page, largest.fits)).toEqual(imported);
    const first = (await exportFile(page)).bytes;
    expect(first.length).toBeLessThanOrEqual(4 * 1024 * 1024);
    expect(await importFile(page, first)).toEqual(imported);
    expect((await exportFile(page)).bytes.equals(first)).toBe(true);

    // In the desktop window the record is kept for a reload once it rests.
    await page.waitForFunction((length) => (sessionStorage.getItem('motoquill-record') ?? '').length === length, first.length, {
      timeout: 20_000,
    });
    await page.reload();
    await pageStarted(page);
    expect((await exportFile(page)).bytes.equals(first)).toBe(true);
  }, 90_000);

  it('refuses one byte more, and a typed character past the limit, with the record and the field unchanged', async () => {
    const page = await open();
    expect(await importFile(page, largest.over)).toEqual(overLimit);
    expect(await importFile(page, largest.fits)).toEqual(imported);
    const before = (await exportFile(page)).bytes;
    const sketch = await codeText(page);

    await page.locator('[id="polepairs"]').pressSequentially('7');
    expect(await page.locator('[id="polepairs"]').inputValue()).toBe('');
    expect(await shownMessage(page)).toEqual(overLimit);
    expect(await codeText(page)).toBe(sketch);
    expect((await exportFile(page)).bytes.equals(before)).toBe(true);
  }, 90_000);

  it('keeps a typed or pasted value up to the longest a field keeps, and no longer', async () => {
    const page = await open();
    await page.click('[id="bldc"]');
    await page.click('[id="3pwm"]');
    const field = page.locator('[id="pwma"]');
    await field.fill('x'.repeat(fieldLimit));
    expect(await shownMessage(page)).toBeUndefined();
    await field.press('End');
    await field.press('y');
    expect(await field.inputValue()).toBe('x'.repeat(fieldLimit));
    expect(await shownMessage(page)).toEqual(overLimit);
    expect(await codeText(page)).toContain(`BLDCDriver3PWM driver = BLDCDriver3PWM(${'x'.repeat(fieldLimit)}`);
  }, 60_000);

  it('refuses a paste past the limit beside the field, in view and announced, and keeps the field', async () => {
    const page = await open({ context: { permissions: ['clipboard-read', 'clipboard-write'] } });
    await page.click('[id="bldc"]');
    await page.click('[id="3pwm"]');
    const field = page.locator('[id="pwma"]');
    await field.fill('9');
    const sketch = await codeText(page);
    await page.evaluate((length) => navigator.clipboard.writeText('x'.repeat(length)), fieldLimit + 1);
    await field.press('ControlOrMeta+A');
    await field.press('ControlOrMeta+V');

    const note = page.locator('.field-pair:has([id="pwma"]) .field-refusal [role="status"]');
    await note.waitFor();
    expect(await note.innerText()).toBe(overLimit.text);
    expect(await note.evaluate((el) => getComputedStyle(el.parentElement!).color)).toBe(overLimit.colour);
    const box = (await note.boundingBox())!;
    expect(box.y >= 0 && box.y + box.height <= page.viewportSize()!.height).toBe(true);
    expect(await field.inputValue()).toBe('9');
    expect(await codeText(page)).toBe(sketch);

    // The next edit the record takes clears the note.
    await field.press('End');
    await field.press('0');
    await note.waitFor({ state: 'detached' });
    expect(await field.inputValue()).toBe('90');
  }, 60_000);
});
