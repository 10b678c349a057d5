// Keystrokes into the pole-pairs field of a record, against three floors on the same target.
import { byId } from '../e2e/form-view';
import { lineChunks } from '../src/codeview/panelWriter';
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
  // The code element's markup before the first keystroke, and its number of nodes after the last.
  markupBefore: string;
  nodesAfter: number;
}

export interface KeystrokeRun {
  form: Keystrokes;
  // The contract floor: the product's own DOM change for each key, planned beforehand.
  contract: Keystrokes;
  // The whole code element's content replaced with each key's markup.
  wholePanel: Keystrokes;
  bare: Keystrokes;
  // Input to new content per key, all keys in one task (stopwatch.ts): the form on a fresh
  // copy of the record, and the floors.
  batched: { form: number; contract: number; wholePanel: number; bare: number };
  lines: number;
}

const codeText = (page: BenchPage): Promise<string> =>
  page.evaluate(() => (document.querySelector('#code') as HTMLElement | null)?.innerText ?? '', null);
const codeMarkup = (page: BenchPage): Promise<string> => page.evaluate(() => document.querySelector('#code code')?.innerHTML ?? '', null);
const codeNodes = (page: BenchPage): Promise<number> =>
  page.evaluate(() => document.querySelector('#code code')?.childNodes.length ?? 0, null);

async function formRun(target: Target, build: (page: BenchPage) => Promise<void>): Promise<FormRun> {
  const page = await target.formPage();
  await build(page);
  const before = await codeText(page);
  const markupBefore = await codeMarkup(page);
  const snapshot = await scriptlessSnapshot(page, false);
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  const after = await codeText(page);
  const nodesAfter = await codeNodes(page);
  const polePairsLine = /= (BLDCMotor|StepperMotor|HybridStepperMotor)\((\w+)/.exec(after);
  if (!polePairsLine?.[2]?.endsWith(typed.join(''))) throw new Error('the sketch does not show the typed text');
  await page.close();
  return { ...times, snapshot, lines: before.split('\n').length, after, markupBefore, nodesAfter };
}

// What the panel writer changes for each key, planned here from the markups: the lines kept at
// the start and at the end (counted in line chunks), and the chunks put between them.
interface KeyChange {
  head: number;
  tail: number;
  inserted: string[];
}

export function keyChanges(markupBefore: string, markups: readonly string[]): { initial: string[]; changes: KeyChange[] } {
  const initial = lineChunks(markupBefore);
  let last = initial;
  const changes = markups.map((markup) => {
    const next = lineChunks(markup);
    let head = 0;
    while (head < last.length && head < next.length && last[head] === next[head]) head++;
    let tail = 0;
    while (tail < last.length - head && tail < next.length - head && last[last.length - 1 - tail] === next[next.length - 1 - tail]) tail++;
    const change = { head, tail, inserted: next.slice(head, next.length - tail) };
    last = next;
    return change;
  });
  return { initial, changes };
}

// The contract floor: the form page's own document and style sheet, whose pole-pairs field on
// each keystroke makes exactly the panel writer's DOM change for that key, and nothing else.
// Before any key, untimed: the code element is built chunk by chunk as the writer builds it (so
// it holds the same nodes), and each change's place is turned into node positions. The plan
// ends with a change back to the first markup, so that keys in one task can go through it again
// where one round is too quick for the clock.
const contractCycle = (form: FormRun): string[] => [...form.markups, form.markupBefore];

const contractScript = (form: FormRun): string => {
  const { initial, changes } = keyChanges(form.markupBefore, contractCycle(form));
  return (
    `<script>const initial = ${scriptLiteral(initial)}; const changes = ${scriptLiteral(changes)};` +
    `const code = document.querySelector('#code > pre > code'); const parser = document.createElement('template');` +
    `const parse = (chunk) => { parser.innerHTML = chunk; return parser.content; };` +
    `const sum = (counts) => counts.reduce((total, n) => total + n, 0);` +
    `code.replaceChildren(); let counts = [];` +
    `for (const chunk of initial) { const nodes = parse(chunk); counts.push(nodes.childNodes.length); code.append(nodes); }` +
    `const steps = changes.map(({ head, tail, inserted }) => {` +
    ` const step = { first: sum(counts.slice(0, head)), removed: sum(counts.slice(head, counts.length - tail)), inserted };` +
    ` counts = [...counts.slice(0, head), ...inserted.map((chunk) => parse(chunk).childNodes.length), ...counts.slice(counts.length - tail)];` +
    ` return step; });` +
    `let next = 0; window.contractKeys = () => next;` +
    `document.getElementById('polepairs').addEventListener('input', () => {` +
    ` const step = steps[next++ % steps.length];` +
    ` let after = code.childNodes[step.first] ?? null;` +
    ` for (let i = 0; i < step.removed && after; i++) { const gone = after; after = gone.nextSibling; gone.remove(); }` +
    ` const inserted = document.createDocumentFragment(); for (const chunk of step.inserted) inserted.append(parse(chunk));` +
    ` code.insertBefore(inserted, after); });</script>`
  );
};

async function contractFloor(target: Target, form: FormRun): Promise<{ times: Keystrokes; batched: number }> {
  const html = form.snapshot.replace('</body>', `${contractScript(form)}</body>`);
  const page = await target.ownPage(html);
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  if (times.markups.some((markup, i) => markup !== form.markups[i])) throw new Error('the contract floor showed other markup');
  if ((await codeNodes(page)) !== form.nodesAfter) throw new Error('the contract floor built other nodes than the form');
  await page.close();
  // The keys in one task on a fresh copy, as the changes were planned from the first markup.
  const fresh = await target.ownPage(html);
  const batched = await batchedContent(fresh, byId('polepairs'), typed, 250);
  const cycle = contractCycle(form);
  const keys = await fresh.evaluate(() => (window as unknown as { contractKeys: () => number }).contractKeys(), null);
  if ((await codeMarkup(fresh)) !== cycle[(keys - 1) % cycle.length]) throw new Error('the contract floor ended on other markup');
  await fresh.close();
  return { times, batched };
}

// The whole-panel floor: the same page, whose pole-pairs field on each keystroke replaces the
// code element's whole content with that keystroke's markup.
async function wholePanelFloor(target: Target, form: FormRun): Promise<{ times: Keystrokes; batched: number }> {
  const script =
    `<script>const markups = ${scriptLiteral(form.markups)}; let next = 0;` +
    `const code = document.querySelector('#code > pre > code');` +
    `document.getElementById('polepairs').addEventListener('input', () => { code.innerHTML = markups[next++ % markups.length]; });</script>`;
  const page = await target.ownPage(form.snapshot.replace('</body>', `${script}</body>`));
  const times = await typeAndTime(page, byId('polepairs'), '#code code', typed);
  if (times.markups.some((markup, i) => markup !== form.markups[i])) throw new Error('the whole-panel floor showed other markup');
  const batched = await batchedContent(page, byId('polepairs'), typed, 250);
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
  const wholePanel = await wholePanelFloor(target, form);
  const bare = await bareFloor(target);
  const batchedForm = await batchedFormRun(target, build, form.after);
  return {
    form,
    contract: contract.times,
    wholePanel: wholePanel.times,
    bare: bare.times,
    batched: { form: batchedForm, contract: contract.batched, wholePanel: wholePanel.batched, bare: bare.batched },
    lines: form.lines,
  };
}
