import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';

// What the user does with the settings file row, as a test drives it.

export const chooser = 'input[type="file"][aria-label="Import configuration"]';

// Clicks Export and returns the downloaded file's name and bytes.
export async function exportFile(page: Page): Promise<{ name: string; bytes: Buffer }> {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('.ie-btn[title="Download current settings as JSON"]')]);
  const path = await download.path();
  return { name: download.suggestedFilename(), bytes: await readFile(path) };
}

export async function exportedRecord(page: Page): Promise<Record<string, unknown>> {
  return JSON.parse((await exportFile(page)).bytes.toString('utf8')) as Record<string, unknown>;
}

// Chooses a file with the given contents, as the file chooser would.
export async function chooseFile(page: Page, contents: string | Buffer, name = 'settings.json'): Promise<void> {
  const buffer = typeof contents === 'string' ? Buffer.from(contents, 'utf8') : contents;
  await page.setInputFiles(chooser, { name, mimeType: 'application/json', buffer });
}

// Imports and waits for the message the import shows.
export async function importFile(page: Page, contents: string | Buffer): Promise<Message> {
  await chooseFile(page, contents);
  await page.locator('.ie-msg').waitFor();
  return shownMessage(page) as Promise<Message>;
}

export interface Message {
  text: string;
  classes: string;
  colour: string;
}

export async function shownMessage(page: Page): Promise<Message | undefined> {
  const message = page.locator('.import-export .ie-msg');
  if ((await message.count()) === 0) return undefined;
  return {
    text: await message.innerText(),
    classes: (await message.getAttribute('class')) ?? '',
    colour: await message.evaluate((el) => getComputedStyle(el).color),
  };
}

export const imported: Message = { text: 'Configuration imported!', classes: 'ie-msg ie-ok', colour: 'rgb(39, 174, 96)' };
export const notJson: Message = {
  text: 'Could not parse file. Make sure it is valid JSON.',
  classes: 'ie-msg',
  colour: 'rgb(192, 57, 43)',
};
export const tooLarge: Message = {
  text: 'Could not import file: it is larger than the 4 MiB limit.',
  classes: 'ie-msg',
  colour: 'rgb(192, 57, 43)',
};
export const unrecognized: Message = { text: 'Invalid config file: unrecognized format.', classes: 'ie-msg', colour: 'rgb(192, 57, 43)' };

// The shown sketch: the code element's text (the rendered text leaves out long lines out of view).
export const codeText = async (page: Page): Promise<string> => (await page.locator('#code code').textContent()) ?? '';
