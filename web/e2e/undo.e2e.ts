import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePage } from './fixture';
import { act, buildWorkedExample, byId, fieldText, sketch } from './form-view';
import { exportedRecord } from './settings-file-actions';

const { open } = usePage();

// Everything a reset can take: the whole record as exported, the sketch, and what the form
// shows: each shown field with its text or selection, and the checked options and boxes.
async function state(page: Page): Promise<unknown> {
  return {
    record: await exportedRecord(page),
    sketch: await sketch(page),
    form: await page.$$eval('.section-card input, .section-card select', (controls) =>
      controls.map((control) =>
        control instanceof HTMLInputElement && (control.type === 'radio' || control.type === 'checkbox')
          ? `${control.id}${control.checked ? '*' : ''}`
          : `${control.id}=${(control as HTMLInputElement | HTMLSelectElement).value}`,
      ),
    ),
  };
}

const notice = (page: Page) => page.locator('[role="status"] .undo-notice');

describe('undo and redo', () => {
  it('undoes a reset by the motor type with Ctrl+Z, and Ctrl+Shift+Z and Ctrl+Y redo it', async () => {
    const page = await open();
    await buildWorkedExample(page);
    const built = await state(page);
    await page.click(byId('stepper'));
    const reset = await state(page);
    expect(reset).not.toEqual(built);
    expect(await fieldText(page, 'polepairs')).toBe('');

    await page.keyboard.press('Control+z');
    expect(await state(page)).toEqual(built);
    await page.keyboard.press('Control+Shift+z');
    expect(await state(page)).toEqual(reset);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+y');
    expect(await state(page)).toEqual(reset);
  });

  it('tells after the reset that it can be undone, and its Undo button does it', async () => {
    const page = await open();
    await act(page, ['bldc']);
    expect(await notice(page).count()).toBe(0);
    await act(page, ['polepairs=7', '3pwm', 'pwma=9']);
    const before = await state(page);
    await page.click(byId('hybrid'));
    expect(await notice(page).innerText()).toMatch(/^3 other values were reset\.\s+Undo \(Ctrl\+Z\)$/);
    await notice(page).locator('button').click();
    expect(await state(page)).toEqual(before);
    expect(await notice(page).count()).toBe(0);
  });

  it('withdraws the notice with the next change', async () => {
    const page = await open();
    await act(page, ['bldc', 'encoder', 'velocitycontrol', 'nones']);
    expect(await notice(page).innerText()).toMatch(/^1 other value was reset\./);
    await act(page, ['polepairs=1']);
    expect(await notice(page).count()).toBe(0);
  });

  it('undoes a run of typing in one field as one step, and leaves Ctrl+Z in a text field to the field', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=11', 'voltagelimit=12']);
    await page.locator(byId('voltagelimit')).blur();
    await page.keyboard.press('Control+z');
    expect([await fieldText(page, 'polepairs'), await fieldText(page, 'voltagelimit')]).toEqual(['11', '']);
    await page.keyboard.press('Control+z');
    expect(await fieldText(page, 'polepairs')).toBe('');
    expect(await page.isChecked(byId('bldc'))).toBe(true);

    // In an untouched field Ctrl+Z is the field's own, which has nothing to undo.
    await page.focus(byId('phaseresistance'));
    await page.keyboard.press('Control+z');
    expect(await page.isChecked(byId('bldc'))).toBe(true);
  });
});

describe('a run of arrow moves through one option group', () => {
  it('is one undo step, however many options it checked on the way', async () => {
    const page = await open();
    await buildWorkedExample(page);
    await page.click(byId('nones'));
    await page.click(byId('velocityopenloopcontrol'));
    const before = await state(page);
    await page.focus(byId('nones'));
    // None, Encoder, Hall, SPI, I2C: the closed-loop modes come and go on the way.
    for (let step = 0; step < 4; step += 1) await page.keyboard.press('ArrowRight');
    expect(await page.isChecked(byId('i2c'))).toBe(true);
    await page.keyboard.press('Control+z');
    expect(await state(page)).toEqual(before);
    await page.keyboard.press('Control+Shift+z');
    expect(await page.isChecked(byId('i2c'))).toBe(true);
  });

  it('ends when the focus leaves the group, and its notice names what the whole run reset', async () => {
    const page = await open();
    await act(page, ['bldc', 'encoder', 'velocitycontrol']);
    const before = await state(page);
    await page.focus(byId('encoder'));
    await page.keyboard.press('ArrowLeft'); // None: the closed-loop mode is reset
    expect(await notice(page).innerText()).toMatch(/^1 other value was reset\./);
    await page.keyboard.press('ArrowRight'); // back on the encoder: the mode stays reset
    expect(await notice(page).innerText()).toMatch(/^1 other value was reset\./);
    await page.keyboard.press('ArrowRight'); // Hall
    const afterRun = await state(page);
    await page.focus(byId('polepairs'));
    await page.focus(byId('halleffect'));
    await page.keyboard.press('ArrowRight'); // SPI, a run of its own
    await page.keyboard.press('Control+z');
    expect(await state(page)).toEqual(afterRun);
    await page.keyboard.press('Control+z');
    expect(await state(page)).toEqual(before);
  });
});
