// Imports of the worked example with long values (text fields the sketch shows, each filled
// in turn to the longest value a field keeps), as the user would choose the file: from the file
// input's change event to the values in the code panel and to the next paint; then keystrokes
// into another field, each to its next paint.
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { byId } from '../e2e/form-view';
import { scriptLiteral, scriptlessSnapshot } from './snapshot';
import { typeAndTime } from './stopwatch';
import type { BenchPage, Target } from './targets';

const workedExample = JSON.parse(readFileSync(new URL('../../examples/worked-example.json', import.meta.url), 'utf8')) as Record<
  string,
  unknown
>;
const cli = resolve(process.env.MOTOQUILL_SKETCH ?? '../build/bin/motoquill-sketch');
const filled = ['voltageLimit', 'velocityLimit', 'psuVoltage', 'iVel', 'velFilter', 'pwmA', 'pwmB', 'pwmC', 'enable3pwm'];
const keysAfter = ['1', '2', '3', '4', '5'];

export interface LargeValueRun {
  importContent: number;
  importPaint: number;
  keyPaint: number[];
  // The same engine's floor, for the largest record only: the imported page, where one step
  // puts the values into their fields and the import's markup into the code element whole;
  // then each key changes one character of a short line of that markup (the least any change
  // of the shown sketch makes the engine lay out again).
  floor?: { importPaint: number; keyPaint: number[] };
}

export interface LargeValueCase {
  label: string;
  file: string;
  bytes: number;
  characters: number;
}

function withValues(total: number, perField: number): string {
  const record = { ...workedExample };
  let left = total;
  for (const name of filled) {
    const length = Math.min(left, perField);
    if (length > 0) record[name] = 'x'.repeat(length);
    left -= length;
  }
  if (left > 0) throw new Error(`${filled.length} fields cannot hold ${total} characters`);
  return JSON.stringify(record, null, 2);
}

// Whether the core's import takes the file: the command-line tool runs the page's import.
const accepted = (text: string): boolean => spawnSync(cli, ['--export', '-'], { input: text, maxBuffer: 64 << 20 }).status === 0;

// The largest n in [1, high) for which `fits(n)` holds, `fits` holding for all below it.
function largest(fits: (n: number) => boolean, high: number): number {
  let low = 1;
  if (!fits(low)) throw new Error(`${cli} refuses the worked example`);
  while (high - low > 1) {
    const middle = Math.floor((low + high) / 2);
    if (fits(middle)) low = middle;
    else high = middle;
  }
  return low;
}

const kib = (n: number): string => (n >= 1 << 20 ? `${(n / (1 << 20)).toFixed(2)} MiB` : `${Math.round(n / 1024)} KiB`);

// The sizes measured, found with the core's limits: the longest value a field keeps, and the
// largest record the import takes (the file limit).
export function largeValueCases(folder: string): LargeValueCase[] {
  const perField = largest((n) => accepted(withValues(n, n)), 16 << 20);
  const most = largest((n) => accepted(withValues(n, perField)), perField * filled.length);
  const totals: Array<[number, string]> = [
    [64 << 10, ''],
    [256 << 10, ''],
    [perField, ', the longest a field keeps'],
    [1 << 20, ''],
    // Room left for the keystrokes after the import, which a full record would refuse.
    [most - keysAfter.length, ', the largest record'],
  ];
  return totals.map(([total, note]) => {
    const file = join(folder, `values-${total}.json`);
    const text = withValues(total, perField);
    writeFileSync(file, text);
    const fields = Math.ceil(total / perField);
    return {
      label: `${kib(total)} in ${fields} value${fields > 1 ? 's' : ''}${note}`,
      file,
      bytes: Buffer.byteLength(text),
      characters: total,
    };
  });
}

async function importAndTime(page: BenchPage, file: string, valueLength: number): Promise<{ content: number; paint: number }> {
  await page.evaluate((length) => {
    const code = document.querySelector('#code code');
    if (!code) throw new Error('no code element');
    const w = window as unknown as { importTimes: Promise<{ content: number; paint: number }> };
    w.importTimes = new Promise((done) => {
      let began = -1;
      window.addEventListener('change', () => (began = performance.now()), { capture: true, once: true });
      const observer = new MutationObserver(() => {
        if (began < 0 || (code.textContent ?? '').length < length) return;
        observer.disconnect();
        const content = performance.now() - began;
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => done({ content, paint: performance.now() - began });
          channel.port2.postMessage(0);
        });
      });
      observer.observe(code, { childList: true, subtree: true, characterData: true });
    });
  }, valueLength);
  await page.chooseFile(file);
  return page.evaluate(() => (window as unknown as { importTimes: Promise<{ content: number; paint: number }> }).importTimes, null);
}

interface ImportedPage {
  // The page as the import left it, without its scripts, its fields' values or its code.
  snapshot: string;
  values: Record<string, string>;
  markup: string;
}

async function takeImportedPage(page: BenchPage): Promise<ImportedPage> {
  const { values, markup } = await page.evaluate(() => {
    const values: Record<string, string> = {};
    for (const field of Array.from(document.querySelectorAll<HTMLInputElement>('input[id]'))) {
      if (field.value.length > 0 && field.type !== 'radio' && field.type !== 'checkbox') values[field.id] = field.value;
    }
    return { values, markup: document.querySelector('#code code')?.innerHTML ?? '' };
  }, null);
  return { snapshot: await scriptlessSnapshot(page, true), values, markup };
}

// The floor's page: `floorImport` puts every value and the markup in at once and answers the
// time to the next paint; a key into the velocity P field changes one short line of the code.
const floorScript = (imported: ImportedPage): string =>
  `<script>const values = ${scriptLiteral(imported.values)};` +
  `const markup = ${scriptLiteral(imported.markup)};` +
  `const code = document.querySelector('#code > pre > code');` +
  `window.floorImport = () => { const began = performance.now();` +
  ` for (const [id, value] of Object.entries(values)) document.getElementById(id).value = value;` +
  ` code.innerHTML = markup;` +
  ` return new Promise((done) => requestAnimationFrame(() => { const channel = new MessageChannel();` +
  ` channel.port1.onmessage = () => done(performance.now() - began); channel.port2.postMessage(0); })); };` +
  `document.getElementById('pvel').addEventListener('input', (event) => {` +
  ` const short = Array.from(code.childNodes).find((node) => node.nodeType === 3 && node.data.length < 200 && node.data.includes('\\n'));` +
  ` if (!short) throw new Error('no short line in the code'); short.data = event.data + short.data; });</script>`;

async function floorRun(target: Target, imported: ImportedPage): Promise<{ importPaint: number; keyPaint: number[] }> {
  const page = await target.ownPage(imported.snapshot.replace('</body>', `${floorScript(imported)}</body>`));
  const importPaint = await page.evaluate(() => (window as unknown as { floorImport: () => Promise<number> }).floorImport(), null);
  const shown = await page.evaluate(() => document.querySelector('#code code')?.textContent?.length ?? 0, null);
  const keys = await typeAndTime(page, byId('pvel'), '#code code', keysAfter, false);
  await page.close();
  if (shown < imported.markup.length / 2) throw new Error('the floor did not show the imported values');
  return { importPaint, keyPaint: keys.paint };
}

export async function largeValueRun(target: Target, one: LargeValueCase, withFloor: boolean): Promise<LargeValueRun> {
  const page = await target.formPage();
  const imported = await importAndTime(page, one.file, one.characters);
  const importedPage = withFloor ? await takeImportedPage(page) : undefined;
  const keys = await typeAndTime(page, byId('pvel'), '#code code', keysAfter, false);
  await page.close();
  const floor = importedPage ? await floorRun(target, importedPage) : undefined;
  return { importContent: imported.content, importPaint: imported.paint, keyPaint: keys.paint, ...(floor ? { floor } : {}) };
}
