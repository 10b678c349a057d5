import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, byId, sketch } from './form-view';

const { open } = usePage();

const expected = readFileSync(new URL('../../tests/fixtures/worked-example.ino', import.meta.url), 'utf8');

describe('worked example', () => {
  it('is built from clicks and keystrokes alone and gives its 74 lines', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=7', 'voltagelimit=6', 'velocitylimit=20']);
    await act(page, ['3pwm', 'pwma=9', 'pwmb=10', 'pwmc=11', 'enable3pwm=8', 'psuvoltage=12']);
    await act(page, ['i2c']);
    // "Other" to "AS5600" with the keyboard, one entry down
    await page.locator(byId('i2cselector')).focus();
    await page.keyboard.press('ArrowDown');
    await act(page, ['velocitycontrol', 'pvel=0.2', 'ivel=20', 'velfilter=0.01']);
    await act(page, ['voltage', 'spacevectorpwm', 'commander']);
    const text = await sketch(page);
    expect(text.split('\n')).toHaveLength(74);
    expect(text).toBe(expected);
  });
});
