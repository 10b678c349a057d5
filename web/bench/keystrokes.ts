// Keystrokes into the pole-pairs field of a record, against the two floors on the same target.
import { byId } from '../e2e/form-view';
import { typeAndTime, type Keystrokes, type TimedKeystrokes } from './stopwatch';
import type { BenchPage, Target } from './targets';

export const keystrokes = 200;
const typed = Array.from({ length: keystrokes }, (_, i) => String(i % 10));

interface FormRun extends TimedKeystrokes {
  // The page as it stood before the first keystroke, without its scripts.
  snapshot: string;
  lines: number;
}

export interface KeystrokeRun {
  form: Keystrokes;
  contract: Keystrokes;
  bare: Keystrokes;
  lines: number;
}

const codeText = (page: BenchPage): Promise<string> =>
  page.evaluate(() => (document.querySelector('#code') as HTMLElement | null)?.innerText ?? '', null);

async function formRun(target: Target, build: (page: BenchPage) => Promise<void>): Promise<FormRun> {
  const page = await target.formPage();
  await build(page);
  const before = await codeText(page);
  const snapshot = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true) as HTMLElement;
    for (const element of copy.querySelectorAll('script, link[rel="modulepreload"], link[rel="preload"]')) element.remove();
    return `<!doctype html>${copy.outerHTML}`;
  }, null);
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  const polePairsLine = /= (BLDCMotor|StepperMotor|HybridStepperMotor)\((\w+)/.exec(await codeText(page));
  if (!polePairsLine?.[2]?.endsWith(typed.join(''))) throw new Error('the sketch does not show the typed text');
  await page.close();
  return { ...times, snapshot, lines: before.split('\n').length };
}

// The contract floor: the form page's own document and style sheet, whose pole-pairs field
// on each keystroke only replaces the code element's content with that keystroke's markup.
async function contractFloor(target: Target, form: FormRun): Promise<Keystrokes> {
  const script =
    `<script>const markups = ${JSON.stringify(form.markups).replace(/</g, '\\u003c')}; let next = 0;` +
    `const code = document.querySelector('#code > pre > code');` +
    `document.getElementById('polepairs').addEventListener('input', () => { code.innerHTML = markups[next++]; });</script>`;
  const page = await target.ownPage(form.snapshot.replace('</body>', `${script}</body>`));
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  if (times.markups.some((markup, i) => markup !== form.markups[i])) throw new Error('the contract floor showed other markup');
  await page.close();
  return times;
}

const barePage =
  '<!doctype html><input id="field"><pre id="out"></pre>' +
  '<script>field.addEventListener("input", () => { out.textContent = field.value; });</script>';

async function bareFloor(target: Target): Promise<Keystrokes> {
  const page = await target.ownPage(barePage);
  const times = await typeAndTime(page, '#field', '#out', typed);
  await page.close();
  return times;
}

export async function keystrokeRun(target: Target, build: (page: BenchPage) => Promise<void>): Promise<KeystrokeRun> {
  const form = await formRun(target, build);
  const contract = await contractFloor(target, form);
  const bare = await bareFloor(target);
  return { form, contract, bare, lines: form.lines };
}
