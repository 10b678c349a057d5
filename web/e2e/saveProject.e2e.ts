import { readFile } from 'node:fs/promises';
import { unzipSync, strFromU8 } from 'fflate';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { pageStarted, usePage } from './fixture';
import { importFile } from './settings-file-actions';

const { open } = usePage();

// B-G431B-ESC1 as driver and current-sensing board, with the Commander.
const escLowSide = {
  motorType: 'bldc',
  polePairs: '7',
  driverBoard: 'bg431besc1',
  currentBoard: 'bg431besc1',
  sensorType: 'nones',
  commander: true,
};

const dialog = 'dialog.save-project';

async function openDialog(page: Page): Promise<void> {
  await page.click('.save-project-btn');
  await page.locator(dialog).waitFor();
}

// Saves from the open dialog and returns the download's name and its files by path.
async function saveZip(page: Page, press?: () => Promise<void>): Promise<{ name: string; files: Record<string, string> }> {
  const [download] = await Promise.all([page.waitForEvent('download'), press ? press() : page.click(`${dialog} button[type="submit"]`)]);
  const entries = unzipSync(new Uint8Array(await readFile(await download.path())));
  const files = Object.fromEntries(Object.entries(entries).map(([path, bytes]) => [path, strFromU8(bytes)]));
  return { name: download.suggestedFilename(), files };
}

// On the UNO: phases A and B share pin 9, pin 4 has no PWM, pins 7 and 8 no external interrupt;
// the encoder's pulses per revolution are missing.
const unoPinFaults = {
  motorType: 'bldc',
  polePairs: '7',
  driverBoard: 'other',
  pwmDriverType: '3pwm',
  pwmA: '9',
  pwmB: '9',
  pwmC: '4',
  sensorType: 'encoder',
  encA: '7',
  encB: '8',
};

const notes = `${dialog} .save-project-notes`;

// The notes once the dialog shows them: each line's text and the names of its links.
async function shownNotes(page: Page): Promise<{ text: string; links: string[] }[]> {
  await page.locator(`${notes} li, ${notes} p`).first().waitFor();
  return page.$$eval(`${notes} li, ${notes} p`, (lines) =>
    lines.map((line) => ({ text: line.textContent ?? '', links: [...line.querySelectorAll('button')].map((b) => b.textContent ?? '') })),
  );
}

const findingOn = (lines: { text: string; links: string[] }[], label: string, pin: string) =>
  lines.find((line) => line.text.startsWith(`${label} "${pin}"`) && line.links[0] === label);

// Clicks the notes' link of that name, and returns the id of the element that has the focus then.
async function follow(page: Page, name: string): Promise<string | undefined> {
  await page.locator(notes).getByRole('button', { name, exact: true }).first().click();
  await page.locator(dialog).waitFor({ state: 'hidden' });
  return page.evaluate(() => document.activeElement?.id);
}

const chosen = (page: Page) =>
  page.evaluate(() => ({
    board: (document.querySelector('#projectboard') as HTMLSelectElement).value,
    kind: (document.querySelector('input[name="projectkind"]:checked') as HTMLInputElement | null)?.value,
    name: (document.querySelector('#projectname') as HTMLInputElement).value,
  }));

describe('Save project', () => {
  it('saves the B-G431B-ESC1 folder with the shown sketch and the OPAMP flag, the board preselected', async () => {
    const page = await open();
    await importFile(page, JSON.stringify(escLowSide));
    await openDialog(page);
    expect(await chosen(page)).toEqual({ board: 'bg431besc1', kind: 'arduino', name: 'motoquill_sketch' });
    await page.fill('#projectname', 'ESC bot');
    const { name, files } = await saveZip(page);
    expect(name).toBe('ESC_bot.zip');
    expect(Object.keys(files)).toEqual(['ESC_bot/ESC_bot.ino', 'ESC_bot/sketch.yaml', 'ESC_bot/build_opt.h', 'ESC_bot/README.md']);
    expect(files['ESC_bot/ESC_bot.ino']).toBe(await page.locator('#code code').textContent());
    expect(files['ESC_bot/build_opt.h']).toBe('-DHAL_OPAMP_MODULE_ENABLED\n');
    expect(files['ESC_bot/sketch.yaml']).toContain('    fqbn: STMicroelectronics:stm32:Disco:pnum=B_G431B_ESC1\n');
    expect(await page.locator(dialog).isVisible()).toBe(false);
    expect(await page.evaluate(() => document.activeElement?.className)).toContain('save-project-btn');
  });

  it('is driven by the keyboard alone: open, choose, name, save; Escape closes without saving', async () => {
    const page = await open();
    await page.focus('.save-project-btn');
    await page.keyboard.press('Enter');
    await page.locator(dialog).waitFor();
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('projectboard');
    await page.keyboard.press('ArrowDown'); // Arduino Nano
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown'); // PlatformIO project
    await page.keyboard.press('Tab');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('bench');
    expect(await chosen(page)).toEqual({ board: 'nano', kind: 'platformio', name: 'bench' });
    const { name, files } = await saveZip(page, () => page.keyboard.press('Enter'));
    expect(name).toBe('bench.zip');
    expect(Object.keys(files)).toEqual(['bench/platformio.ini', 'bench/src/main.cpp', 'bench/README.md']);
    expect(files['bench/platformio.ini']).toContain('\nboard = nanoatmega328new\n');
    expect(files['bench/src/main.cpp']).toBe(`#include <Arduino.h>\n\n${await page.locator('#code code').textContent()}\n`);

    let downloads = 0;
    page.on('download', () => downloads++);
    await page.keyboard.press('Enter');
    await page.locator(dialog).waitFor();
    await page.keyboard.press('Escape');
    await page.locator(dialog).waitFor({ state: 'hidden' });
    expect(downloads).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.className)).toContain('save-project-btn');
  });

  it('remembers the board, kind and name saved last, and prefers the board the record names', async () => {
    const page = await open();
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'uno', kind: 'arduino' });
    await page.selectOption('#projectboard', 'mega2560');
    await page.check('#projectkind-platformio');
    await page.fill('#projectname', 'bench rig');
    expect((await saveZip(page)).name).toBe('bench_rig.zip');
    // Said where it went, once, in a live region beside the button.
    const saved = page.locator('.save-project-saved [role="status"]');
    expect(await saved.allTextContents()).toEqual(["Saved bench_rig.zip to your browser's downloads."]);
    await page.reload();
    await pageStarted(page);
    await openDialog(page);
    expect(await chosen(page)).toEqual({ board: 'mega2560', kind: 'platformio', name: 'bench rig' });
    await page.click(`${dialog} button:has-text("Cancel")`);
    await importFile(page, JSON.stringify({ motorType: 'bldc', driverBoard: 'other', currentBoard: 'bg431besc1', sensorType: null }));
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'bg431besc1', kind: 'platformio' });
  });

  it('falls back to the first board when a script chose one the table does not hold, and says so', async () => {
    const page = await open();
    const errors: Error[] = [];
    page.on('pageerror', (error) => errors.push(error));
    await openDialog(page);
    expect(await page.locator(`${dialog} .save-project-about`).innerText()).toContain('its README.md says how to build and upload it');
    await page.evaluate(() => {
      const board = document.querySelector('#projectboard') as HTMLSelectElement;
      board.append(new Option('Due', 'due'));
      board.value = 'due';
      board.dispatchEvent(new Event('change', { bubbles: true }));
    });
    const fallback = page.locator(`${dialog} .save-project-fallback [role="status"]`);
    expect(await fallback.allTextContents()).toEqual([
      'That board or project kind is not offered, so Arduino UNO, Arduino sketch folder is chosen: save again to use it.',
    ]);
    expect(await chosen(page)).toMatchObject({ board: 'uno', kind: 'arduino' });
    expect((await saveZip(page)).name).toBe('motoquill_sketch.zip');
    expect(errors).toEqual([]);
  });

  it('tells what cannot work on the board, each field a link that closes the dialog and takes the focus to it', async () => {
    const page = await open();
    await importFile(page, JSON.stringify(unoPinFaults));
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'uno' });
    const lines = await shownNotes(page);
    expect(lines[0]).toEqual({
      text: 'The sketch is incomplete: Missing: Pulses per revolution (ppr = cpr / 4)',
      links: ['Pulses per revolution (ppr = cpr / 4)'],
    });
    const shared = lines.filter((line) => line.text.includes('"9"') && /^PWM pin phase [AB]$/.test(line.links[0] ?? ''));
    expect(shared, 'one finding about pin 9 in two roles').toHaveLength(1);
    for (const [label, pin] of [
      ['PWM pin phase C', '4'],
      ['Channel A pin', '7'],
      ['Channel B pin', '8'],
    ] as const) {
      expect(findingOn(lines, label, pin), `a finding on ${label} "${pin}"`).toBeDefined();
    }

    expect(await follow(page, 'PWM pin phase C')).toBe('pwmc');
    await openDialog(page);
    await shownNotes(page);
    expect(await follow(page, 'Channel B pin')).toBe('b');
    await openDialog(page);
    await shownNotes(page);
    expect(await follow(page, 'Pulses per revolution (ppr = cpr / 4)')).toBe('ppr');

    // Fixed pins leave nothing to say about them.
    await page.fill('#pwmb', '10');
    await page.fill('#pwmc', '11');
    await openDialog(page);
    const fixed = await shownNotes(page);
    expect(fixed.filter((line) => line.text.includes('PWM pin phase'))).toEqual([]);
    expect(findingOn(fixed, 'Channel A pin', '7')).toBeDefined();
  });

  it('reaches each link with Tab, reads the notes again when the board changes, and closes on Escape', async () => {
    const page = await open();
    await importFile(page, JSON.stringify(unoPinFaults));
    await openDialog(page);
    await shownNotes(page);
    const links = await page.$$eval(`${notes} button`, (buttons) => buttons.map((b) => b.textContent));
    expect(links.length).toBeGreaterThanOrEqual(5);
    await page.focus('#projectname');
    const reached: (string | null | undefined)[] = [];
    for (let i = 0; i < links.length; i++) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement?.textContent));
    }
    expect(reached).toEqual(links);
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Save .zip');

    // Each reading is an element of its own in the polite region, the same text included.
    const region = page.locator(`${notes}[role="status"]`);
    expect(await region.count()).toBe(1);
    const first = await region.locator('> [role="status"]').elementHandle();
    const onUno = await shownNotes(page);
    await page.selectOption('#projectboard', 'nano');
    await page.selectOption('#projectboard', 'uno');
    expect(await first?.evaluate((el) => el.isConnected)).toBe(false);
    expect(await region.locator('> [role="status"]').count()).toBe(1);
    expect(await shownNotes(page)).toEqual(onUno);

    await page.keyboard.press('Escape');
    await page.locator(dialog).waitFor({ state: 'hidden' });
    expect(await page.evaluate(() => document.activeElement?.className)).toContain('save-project-btn');
  });

  it('finds the B-G431B-ESC1 preset unfit for the UNO, and nothing to say once the ESC1 is chosen', async () => {
    const page = await open();
    await importFile(page, JSON.stringify({ motorType: 'bldc', polePairs: '7', driverBoard: 'bg431besc1', sensorType: 'nones' }));
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'bg431besc1' });
    expect(await shownNotes(page)).toEqual([{ text: 'No pin problems found for this board.', links: [] }]);
    await page.selectOption('#projectboard', 'uno');
    await page.locator(`${notes} li`).first().waitFor();
    const onUno = await shownNotes(page);
    expect(onUno.find((line) => line.links[0] === 'Board selector' && line.text.includes('B-G431B-ESC1'))).toBeDefined();
    expect(await follow(page, 'Board selector')).toBe('boardselector');
  });

  it('says what the defaults lack, each name a link, and still saves', async () => {
    const page = await open();
    await openDialog(page);
    expect((await shownNotes(page))[0]).toEqual({
      text: 'The sketch is incomplete: Missing: Motor type, Sensor type',
      links: ['Motor type', 'Sensor type'],
    });
    const { name } = await saveZip(page);
    expect(name).toBe('motoquill_sketch.zip');
    await openDialog(page);
    await shownNotes(page);
    // A choice's link goes to its first option when none is checked.
    expect(await follow(page, 'Sensor type')).toBe('nones');
  });

  it('is a named modal dialog, and the record behind it keeps its undo keys', async () => {
    const page = await open();
    await importFile(page, JSON.stringify(escLowSide));
    const before = await page.locator('#code code').textContent();
    await openDialog(page);
    const named = await page.evaluate(() => {
      const d = document.querySelector('dialog.save-project') as HTMLDialogElement;
      return { modal: d.matches(':modal'), title: document.getElementById(d.getAttribute('aria-labelledby') ?? '')?.textContent };
    });
    expect(named).toEqual({ modal: true, title: 'Save project' });
    await page.keyboard.press('Control+Z');
    expect(await page.locator('#code code').textContent()).toBe(before);
  });
});
