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

  it('remembers the board and kind saved last, and prefers the board the record names', async () => {
    const page = await open();
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'uno', kind: 'arduino' });
    await page.selectOption('#projectboard', 'mega2560');
    await page.check('#projectkind-platformio');
    await saveZip(page);
    await page.reload();
    await pageStarted(page);
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'mega2560', kind: 'platformio' });
    await page.click(`${dialog} button:has-text("Cancel")`);
    await importFile(page, JSON.stringify({ motorType: 'bldc', driverBoard: 'other', currentBoard: 'bg431besc1', sensorType: null }));
    await openDialog(page);
    expect(await chosen(page)).toMatchObject({ board: 'bg431besc1', kind: 'platformio' });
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
