// Keystrokes into the pole-pairs field of a record, against the two floors on the same target.
import { byId } from '../e2e/form-view';
import { scriptLiteral, scriptlessSnapshot } from './snapshot';
import { batchedContent, typeAndTime, type Keystrokes, type TimedKeystrokes } from './stopwatch';
import type { BenchPage, Target } from './targets';

export const keystrokes = 200;
const typed = Array.from({ length: keystrokes }, (_, i) => String(i % 10));

interface FormRun extends TimedKeystrokes {
  // The page as it stood before the first keystroke, without its scripts.
  snapshot: string;
  lines: number;
  // The sketch as shown after the last keystroke.
  after: string;
}

export interface KeystrokeRun {
  form: Keystrokes;
  contract: Keystrokes;
  bare: Keystrokes;
  // Input to new content per key, all keys in one task (stopwatch.ts): the form on a fresh
  // copy of the record, and the floors.
  batched: { form: number; contract: number; bare: number };
  lines: number;
}

const codeText = (page: BenchPage): Promise<string> =>
  page.evaluate(() => (document.querySelector('#code') as HTMLElement | null)?.innerText ?? '', null);

async function formRun(target: Target, build: (page: BenchPage) => Promise<void>): Promise<FormRun> {
  const page = await target.formPage();
  await build(page);
  const before = await codeText(page);
  const snapshot = await scriptlessSnapshot(page, false);
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  const after = await codeText(page);
  const polePairsLine = /= (BLDCMotor|StepperMotor|HybridStepperMotor)\((\w+)/.exec(after);
  if (!polePairsLine?.[2]?.endsWith(typed.join(''))) throw new Error('the sketch does not show the typed text');
  await page.close();
  return { ...times, snapshot, lines: before.split('\n').length, after };
}

// The contract floor: the form page's own document and style sheet, whose pole-pairs field
// on each keystroke only replaces the code element's content with that keystroke's markup.
async function contractFloor(target: Target, form: FormRun): Promise<{ times: Keystrokes; batched: number }> {
  const script =
    `<script>const markups = ${scriptLiteral(form.markups)}; let next = 0;` +
    `const code = document.querySelector('#code > pre > code');` +
    `document.getElementById('polepairs').addEventListener('input', () => { code.innerHTML = markups[next++ % markups.length]; });</script>`;
  const page = await target.ownPage(form.snapshot.replace('</body>', `${script}</body>`));
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  if (times.markups.some((markup, i) => markup !== form.markups[i])) throw new Error('the contract floor showed other markup');
  const batched = await batchedContent(page, byId('polepairs'), typed);
  await page.close();
  return { times, batched };
}

async function batchedFormRun(target: Target, build: (page: BenchPage) => Promise<void>, expected: string): Promise<number> {
  const page = await target.formPage();
  await build(page);
  const perKey = await batchedContent(page, byId('polepairs'), typed);
  const shown = await codeText(page);
  await page.close();
  if (shown !== expected) throw new Error('the form showed another sketch after the keys put in one task');
  return perKey;
}

const barePage =
  '<!doctype html><input id="field"><pre id="out"></pre>' +
  '<script>field.addEventListener("input", () => { out.textContent = field.value; });</script>';

async function bareFloor(target: Target): Promise<{ times: Keystrokes; batched: number }> {
  const page = await target.ownPage(barePage);
  const times = await typeAndTime(page, '#field', '#out', typed);
  // A copy into a pre takes microseconds: enough rounds to span a few hundred clock steps.
  const batched = await batchedContent(page, '#field', typed, 250);
  await page.close();
  return { times, batched };
}

export async function keystrokeRun(target: Target, build: (page: BenchPage) => Promise<void>): Promise<KeystrokeRun> {
  const form = await formRun(target, build);
  const contract = await contractFloor(target, form);
  const bare = await bareFloor(target);
  const batchedForm = await batchedFormRun(target, build, form.after);
  return {
    form,
    contract: contract.times,
    bare: bare.times,
    batched: { form: batchedForm, contract: contract.batched, bare: bare.batched },
    lines: form.lines,
  };
}
