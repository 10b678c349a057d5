import type { Page } from 'playwright-core';

// What a section card shows, read from the page as a user would see it: option ids in order
// (a checked one marked with *), the settings area's field ids, the pictures and notes.
export interface CardView {
  options: string[];
  fields: string[];
  pictures: string[];
  notes: string[];
}

// The form's section cards, in page order.
export const sections = [
  'motor',
  'driver',
  'sensor',
  'current-sense',
  'motion-control',
  'torque-control',
  'foc-modulation',
  'monitoring',
] as const;
export type Section = (typeof sections)[number];

export function cardView(page: Page, section: Section): Promise<CardView> {
  return page.locator(`[data-block="${section}"]`).evaluate((card) => {
    const mark = (input: HTMLInputElement) => (input.checked ? `${input.id}*` : input.id);
    const inputs = (selector: string) => Array.from(card.querySelectorAll<HTMLInputElement>(selector));
    return {
      options: inputs('.buttons input').map(mark),
      fields: inputs('.settings input, .settings select').map((el) => (el.type === 'checkbox' ? mark(el) : el.id)),
      pictures: Array.from(card.querySelectorAll('img:not(.paperclip)')).map((img) => img.getAttribute('src') ?? ''),
      notes: Array.from(card.querySelectorAll('p')).map((p) => p.textContent ?? ''),
    };
  });
}

// A drop-down list: the values it offers and the one it shows selected (null for none).
export function listView(page: Page, id: string): Promise<{ values: string[]; selected: string | null }> {
  return page.locator(byId(id)).evaluate((select: HTMLSelectElement) => ({
    values: Array.from(select.options).map((option) => option.value),
    selected: select.selectedIndex < 0 ? null : (select.options[select.selectedIndex]?.value ?? null),
  }));
}

// Ids such as "3pwm" are no CSS identifiers, so every control is addressed by attribute.
export const byId = (id: string): string => `[id="${id}"]`;

export async function click(page: Page, ...ids: string[]): Promise<void> {
  for (const id of ids) await page.click(byId(id));
}

export async function typeInto(page: Page, id: string, text: string): Promise<void> {
  await page.locator(byId(id)).pressSequentially(text);
}

export async function choose(page: Page, listId: string, value: string): Promise<void> {
  await page.selectOption(byId(listId), value);
}

export const fieldText = (page: Page, id: string): Promise<string> => page.locator(byId(id)).inputValue();

export const sketch = (page: Page): Promise<string> => page.locator('#code').innerText();

export async function sketchLines(page: Page): Promise<string[]> {
  return (await sketch(page)).split('\n');
}

// Runs the steps on a card with a board list and reads both, with the board the steps chose
// last (or "other" when they chose none), which the list should show selected.
export async function runBoardCase(
  page: Page,
  section: Section,
  listId: string,
  steps: readonly string[],
): Promise<{ card: CardView; list: Awaited<ReturnType<typeof listView>>; chosen: string }> {
  await act(page, steps);
  const chosen = [...steps]
    .reverse()
    .find((step) => step.startsWith(`${listId}:`))
    ?.slice(listId.length + 1);
  return { card: await cardView(page, section), list: await listView(page, listId), chosen: chosen ?? 'other' };
}

// Loads a settings file with these members through the Import control, as a user would,
// and waits for its success message.
export async function importRecord(page: Page, members: Record<string, unknown>): Promise<void> {
  const file = { motorType: null, driverBoard: 'other', sensorType: null, ...members };
  await page.setInputFiles('input[aria-label="Import configuration"]', {
    name: 'imported.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(file)),
  });
  await page.locator('.ie-msg.ie-ok').waitFor();
}

// One step of a series of user actions, written compactly for the case tables:
// "bldc" clicks the control with that id, "pwma=9" types into a field, "boardselector:l298n"
// chooses in a list.
export async function act(page: Page, steps: readonly string[]): Promise<void> {
  for (const step of steps) {
    const typed = /^([\w-]+)=(.*)$/s.exec(step);
    const chosen = /^([\w-]+):(.*)$/s.exec(step);
    if (typed) await typeInto(page, typed[1] ?? '', typed[2] ?? '');
    else if (chosen) await choose(page, chosen[1] ?? '', chosen[2] ?? '');
    else await click(page, step);
  }
}

// The worked example, built from clicks and keystrokes alone (the chip list moved with the
// arrow key from "Other" to "AS5600").
export async function buildWorkedExample(page: Page): Promise<void> {
  await act(page, ['bldc', 'polepairs=7', 'voltagelimit=6', 'velocitylimit=20']);
  await act(page, ['3pwm', 'pwma=9', 'pwmb=10', 'pwmc=11', 'enable3pwm=8', 'psuvoltage=12']);
  await act(page, ['i2c']);
  await page.locator(byId('i2cselector')).focus();
  await page.keyboard.press('ArrowDown');
  await act(page, ['velocitycontrol', 'pvel=0.2', 'ivel=20', 'velfilter=0.01']);
  await act(page, ['voltage', 'spacevectorpwm', 'commander']);
}
