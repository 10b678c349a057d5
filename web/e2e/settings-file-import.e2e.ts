import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePage } from './fixture';
import {
  chooser,
  codeText,
  exportedRecord,
  importFile,
  imported,
  notJson,
  shownMessage,
  tooLarge,
  unrecognized,
} from './settings-file-actions';

const { open } = usePage();

const threeMembers = JSON.stringify({ motorType: 'bldc', driverBoard: 'other', sensorType: null });

// A stepper with a sensor, set through the form.
async function stepperWithEncoder(page: Page): Promise<void> {
  await page.click('[id="stepper"]');
  await page.locator('[id="polepairs"]').fill('50');
  await page.click('[id="encoder"]');
}

describe('settings import', () => {
  it('changes only the members a file names, and the form and sketch follow at once', async () => {
    const page = await open();
    await stepperWithEncoder(page);
    const before = await exportedRecord(page);
    expect(await importFile(page, threeMembers)).toEqual(imported);
    const after = await exportedRecord(page);
    expect(Object.keys(after)).toEqual(Object.keys(before));
    expect({ ...after, motorType: before.motorType, sensorType: before.sensorType }).toEqual(before);
    expect([after.motorType, after.sensorType, after.polePairs]).toEqual(['bldc', null, '50']);
    expect(await page.isChecked('[id="bldc"]')).toBe(true);
    expect(await page.isChecked('[id="encoder"]')).toBe(false);
    expect(await page.inputValue('[id="polepairs"]')).toBe('50');
    expect(await codeText(page)).toContain('BLDCMotor motor = BLDCMotor(50);');
  });

  it.each([
    ['driverBoard a number', { motorType: 'bldc', driverBoard: 3, sensorType: null }],
    ['driverBoard null', { motorType: 'bldc', driverBoard: null, sensorType: null }],
    ['no sensorType', { motorType: 'bldc', driverBoard: 'other' }],
    ['no motorType', { driverBoard: 'other', sensorType: null }],
    ['a list', [threeMembers]],
    ['a number', 1],
    ['a string', 'bldc'],
    ['true', true],
    ['false', false],
    ['null', null],
  ])('refuses a file with %s and keeps the record', async (_, value) => {
    const page = await open();
    await stepperWithEncoder(page);
    const before = await exportedRecord(page);
    expect(await importFile(page, JSON.stringify(value))).toEqual(unrecognized);
    expect(await exportedRecord(page)).toEqual(before);
  });

  it.each([
    ['an empty file', ''],
    ['broken JSON', '{"motorType": "bldc",'],
    ['blanks only', ' \n\t'],
  ])('says that %s is no JSON and keeps the record', async (_, text) => {
    const page = await open();
    await stepperWithEncoder(page);
    const before = await exportedRecord(page);
    expect(await importFile(page, text)).toEqual(notJson);
    expect(await exportedRecord(page)).toEqual(before);
  });

  it('refuses a file above 4 MiB without reading it, says so in the row and keeps the record', async () => {
    const page = await open();
    await stepperWithEncoder(page);
    const before = await exportedRecord(page);
    const read = await page.evaluate((selector) => {
      const input = document.querySelector<HTMLInputElement>(selector);
      if (!input) return undefined;
      let reads = 0;
      const huge = new File([new Uint8Array(4 * 1024 * 1024 + 1)], 'huge.json');
      Object.defineProperty(huge, 'text', { value: () => (reads++, Promise.resolve('{}')) });
      Object.defineProperty(input, 'files', { value: [huge], configurable: true });
      input.dispatchEvent(new Event('change', { bubbles: true }));
      return reads;
    }, chooser);
    expect(read).toBe(0);
    expect(await shownMessage(page)).toEqual(tooLarge);
    expect(await exportedRecord(page)).toEqual(before);
    expect(await page.evaluate((selector) => document.querySelector<HTMLInputElement>(selector)?.value, chooser)).toBe('');
  });

  it('refuses JSON followed by a raw NUL byte, and shows an escaped U+0000 in a value whole', async () => {
    const page = await open();
    expect(await importFile(page, Buffer.concat([Buffer.from(threeMembers), Buffer.from([0]), Buffer.from('garbage')]))).toEqual(notJson);
    const value = 'a\u0000'.repeat(60) + 'end';
    const file = JSON.stringify({ motorType: 'bldc', driverBoard: 'other', sensorType: null, polePairs: value });
    expect(await importFile(page, file)).toEqual(imported);
    // The whole sketch arrives, not the part before the first U+0000.
    const code = await codeText(page);
    expect(code.split('\n').find((line) => line.startsWith('BLDCMotor motor = BLDCMotor(a'))).toMatch(/end\);$/);
    expect(code).toContain('motor.init();');
  });

  it('imports the same file chosen twice in a row twice', async () => {
    const page = await open();
    await importFile(page, threeMembers);
    expect(await page.evaluate((selector) => document.querySelector<HTMLInputElement>(selector)?.value, chooser)).toBe('');
    await page.click('[id="bldc"]'); // clears the motor type again
    expect(await page.isChecked('[id="bldc"]')).toBe(false);
    expect(await importFile(page, threeMembers)).toEqual(imported);
    expect(await page.isChecked('[id="bldc"]')).toBe(true);
  });

  it('stores an identifier that no option has, and the sketch still moves a motor', async () => {
    const page = await open();
    expect(await importFile(page, JSON.stringify({ motorType: 'brushless', driverBoard: 'other', sensorType: null }))).toEqual(imported);
    expect(await page.locator('[data-block="motor"] input[name="motor"]:checked').count()).toBe(0);
    const code = await codeText(page);
    expect(code).toContain('motor.init();');
    expect(code).toContain('motor.move();');
    expect(code).not.toMatch(/BLDCMotor|StepperMotor|HybridStepperMotor/);
    expect((await exportedRecord(page)).motorType).toBe('brushless');
  });

  it('shows markup and script from a file only as text and runs none of it', async () => {
    const page = await open();
    const attack = '"><img src=x onerror="window.pwned=1">';
    const file = {
      motorType: 'bldc',
      driverBoard: '<img src=x onerror="window.pwned=2">',
      sensorType: '<script>window.pwned=3</script>',
      polePairs: attack,
      phaseResistance: '</code><script>window.pwned=4</script>',
      '<img src=x onerror="window.pwned=5">': attack,
    };
    const images = await page.locator('img').count();
    expect(await importFile(page, JSON.stringify(file))).toEqual(imported);
    expect(await page.inputValue('[id="polepairs"]')).toBe(attack);
    expect(await codeText(page)).toContain(`BLDCMotor(${attack}, </code><script>window.pwned=4</script>)`);
    expect(await page.locator('img').count()).toBe(images);
    expect(await page.locator('#app script').count()).toBe(0);
    expect(await page.evaluate(() => (window as unknown as { pwned?: number }).pwned)).toBeUndefined();
  });
});

describe('import message', () => {
  // The page's clock stands still; only runFor moves it.
  async function openWithStoppedClock(): Promise<Page> {
    const page = await open({ beforeLoad: (p) => p.clock.install({ time: new Date('2030-01-01T00:00:00Z') }) });
    await page.clock.pauseAt(new Date('2030-01-01T01:00:00Z'));
    return page;
  }

  it('removes the success message after 3000 ms', async () => {
    const page = await openWithStoppedClock();
    await importFile(page, threeMembers);
    await page.clock.runFor(2999);
    expect(await shownMessage(page)).toEqual(imported);
    await page.clock.runFor(1);
    expect(await shownMessage(page)).toBeUndefined();
  });

  it('keeps an error that follows a success within three seconds', async () => {
    const page = await openWithStoppedClock();
    await importFile(page, threeMembers);
    await page.clock.runFor(1000);
    expect(await importFile(page, '[]')).toEqual(unrecognized);
    await page.clock.runFor(10_000);
    expect(await shownMessage(page)).toEqual(unrecognized);
  });

  it('gives a second success its own full three seconds', async () => {
    const page = await openWithStoppedClock();
    await importFile(page, threeMembers);
    await page.clock.runFor(2000);
    await importFile(page, threeMembers);
    await page.clock.runFor(1500);
    expect(await shownMessage(page)).toEqual(imported);
    await page.clock.runFor(1500);
    expect(await shownMessage(page)).toBeUndefined();
  });

  it('hides the message as soon as the next file is chosen, and says nothing when that file cannot be read', async () => {
    const page = await open();
    await importFile(page, '');
    // A file that can never be read: the old message is gone and no new one comes.
    await page.evaluate((selector) => {
      const input = document.querySelector<HTMLInputElement>(selector);
      if (!input) return;
      const unreadable = new File(['{}'], 'gone.json');
      Object.defineProperty(unreadable, 'text', { value: () => Promise.reject(new DOMException('gone', 'NotReadableError')) });
      Object.defineProperty(input, 'files', { value: [unreadable], configurable: true });
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, chooser);
    expect(await shownMessage(page)).toBeUndefined();
    expect((await exportedRecord(page)).motorType).toBeNull();
  });
});
