// What the user waits for, three runs side by side, on each target named by BENCH_TARGETS
// (comma-separated: "chromium", headless Chromium as a browser shows the page; "desktop",
// the same with the desktop host's flag set, so the page takes its desktop paths; "window",
// the desktop window itself in WebKitGTK through WebKitWebDriver, under the current display):
// - keystrokes: 200 characters typed into the pole-pairs field, each timed from its input
//   event to the code element's new content and to the next paint (a frame callback after
//   the update), for the worked example and for the largest record the form makes; against the
//   bare floor (an input handler that copies the text into a pre), the contract floor (the
//   same page and style sheet, where each keystroke makes exactly the DOM change the panel
//   writer made for it, planned beforehand from the form's own markups: the same nodes
//   replaced by the same markup, with no generation, highlighting or diffing) and the
//   whole-panel floor (the same page, where each keystroke puts that keystroke's final markup
//   into the code element whole), all served on the same target;
// - long values: imports of the worked example with long values, from 64 KiB in one field to the
//   largest record the import takes, to the values in the code panel and to the next paint,
//   then keystrokes into another field; the targets side by side; and, for the largest record,
//   the same engine's floor: the imported page where one step puts the values into their fields
//   and the markup into the code element whole, and a key changes one short line of it;
// - cold load (Chromium only): a fresh browser context (empty cache) loading the page from
//   127.0.0.1 until the code panel is complete and painted (the served page holds it), and
//   until the first frame after the page script took the page over, against a bare page with
//   the same sketch in a pre.
// In Chromium frames are not held to the display rate, so a paint follows the work instead of
// the clock.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Server } from 'node:http';
import type { Browser } from 'playwright-core';
import { launchChromium } from '../e2e/browser';
import { servePage } from '../e2e/servePage';
// @ts-expect-error the server script is plain JavaScript
import { startStaticServer } from '../scripts/staticServer.mjs';
import { keystrokeRun, keystrokes, type KeystrokeRun } from './keystrokes';
import { largeValueCases, largeValueRun, type LargeValueCase, type LargeValueRun } from './largeValues';
import { pageStartedAttribute } from '../src/shell/pageStarted';
import { buildLargestRecord } from './largestRecord';
import { percentile, summary, type Summary } from './stats';
import { chromiumTarget, windowTarget, type BenchPage, type Target } from './targets';

const runs = Number(process.env.BENCH_RUNS ?? 3);
const targetNames = (process.env.BENCH_TARGETS ?? 'chromium').split(',').map((name) => name.trim());
const coldLoads = 10;
const workedExampleFile = new URL('../../examples/worked-example.json', import.meta.url).pathname;

// Milliseconds from the start of navigation to the first frame drawn after each of `ready`
// holds, in a fresh context each time (nothing cached).
async function coldLoad(browser: Browser, url: string, ready: readonly string[]): Promise<number[]> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.addInitScript((readyTests: readonly string[]) => {
    const w = window as unknown as { loadedAt: Promise<number[]> };
    w.loadedAt = Promise.all(
      readyTests.map((readyTest) => {
        const isReady = new Function(`return (${readyTest});`) as () => boolean;
        return new Promise<number>((done) => {
          const check = (): boolean => {
            if (!isReady()) return false;
            requestAnimationFrame(() => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => done(performance.now());
              channel.port2.postMessage(0);
            });
            return true;
          };
          const observer = new MutationObserver(() => {
            if (check()) observer.disconnect();
          });
          observer.observe(document, { childList: true, subtree: true, attributes: true });
        });
      }),
    );
  }, ready);
  await page.goto(url);
  const loadedAt = await page.evaluate(() => (window as unknown as { loadedAt: Promise<number[]> }).loadedAt);
  await context.close();
  return loadedAt;
}

// The served page already holds the highlighted sketch; the page script then takes it over.
const panelComplete = "document.querySelector('#code code span') !== null";
const pageStarted = `document.documentElement.hasAttribute('${pageStartedAttribute}')`;
const bareComplete = "document.querySelector('pre') !== null && document.querySelector('pre').nextSibling !== null";

function bareLoadPage(sketch: string): string {
  const escaped = sketch.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return `<!doctype html><html lang="en"><head><meta charset="UTF-8"><title>bare</title></head><body><pre><code>${escaped}</code></pre><p></p></body></html>`;
}

async function importWorkedExample(page: BenchPage): Promise<void> {
  await page.chooseFile(workedExampleFile);
  await page.evaluate(
    () =>
      new Promise<void>((done) => {
        const check = (): void => (document.querySelector('.ie-msg.ie-ok') ? done() : void setTimeout(check, 10));
        check();
      }),
    null,
  );
}

const records: ReadonlyArray<readonly [string, (page: BenchPage) => Promise<void>]> = [
  ['worked example', importWorkedExample],
  ['largest record', buildLargestRecord],
];

interface TargetRun {
  keystrokes: Record<string, KeystrokeRun>;
  large: LargeValueRun[];
}

async function targetRun(target: Target, large: readonly LargeValueCase[]): Promise<TargetRun> {
  const run: TargetRun = { keystrokes: {}, large: [] };
  for (const [name, build] of records) run.keystrokes[name] = await keystrokeRun(target, build);
  for (const [c, one] of large.entries()) run.large.push(await largeValueRun(target, one, c === large.length - 1));
  return run;
}

interface ColdRun {
  page: number[];
  started: number[];
  bare: number[];
}

async function coldRun(url: string, bareUrl: string): Promise<ColdRun> {
  const browser = await launchChromium(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  try {
    const cold: ColdRun = { page: [], started: [], bare: [] };
    for (let i = 0; i < coldLoads; i++) {
      const [panel, started] = (await coldLoad(browser, `${url}/`, [panelComplete, pageStarted])) as [number, number];
      cold.page.push(panel);
      cold.started.push(started);
      cold.bare.push((await coldLoad(browser, bareUrl, [bareComplete]))[0] as number);
    }
    return cold;
  } finally {
    await browser.close();
  }
}

const ms = (value: number): string => value.toFixed(value >= 100 ? 0 : 3);
const spread = (values: readonly number[]): string =>
  `${ms(percentile(values, 50))} [${ms(Math.min(...values))}–${ms(Math.max(...values))}]`;
const x = (values: number[]): string => `${values.map((v) => v.toFixed(2)).join(' / ')}x`;

function reportKeystrokes(target: Target, results: readonly TargetRun[], goals: string[]): void {
  console.log(`\n== ${target.name}${target.fineClock ? '' : ' (performance.now() is coarse here: about 1 ms)'}`);
  for (const [name] of records) {
    const per = (pick: (r: KeystrokeRun) => number[]): Summary[] => results.map((r) => summary(pick(r.keystrokes[name] as KeystrokeRun)));
    console.log(`\n${name} (${results[0]?.keystrokes[name]?.lines ?? 0} lines), ${keystrokes} keystrokes into pole pairs`);
    const rows = {
      'form: input to new content': per((k) => k.form.content),
      'contract floor: to new content': per((k) => k.contract.content),
      'whole-panel floor: to new content': per((k) => k.wholePanel.content),
      'bare floor: to new content': per((k) => k.bare.content),
      'form: input to next paint': per((k) => k.form.paint),
      'contract floor: to next paint': per((k) => k.contract.paint),
      'whole-panel floor: to next paint': per((k) => k.wholePanel.paint),
      'bare floor: to next paint': per((k) => k.bare.paint),
    };
    for (const [row, values] of Object.entries(rows)) {
      console.log(
        `  ${row.padEnd(35)} median ${spread(values.map((v) => v.median))}  p95 ${spread(values.map((v) => v.p95))}` +
          `  mean ${spread(values.map((v) => v.mean))}`,
      );
    }
    const batched = (pick: (b: KeystrokeRun['batched']) => number): number[] =>
      results.map((r) => pick((r.keystrokes[name] as KeystrokeRun).batched));
    const batchedRows = {
      'form: content, keys in one task': batched((b) => b.form),
      'contract floor: the same': batched((b) => b.contract),
      'whole-panel floor: the same': batched((b) => b.wholePanel),
      'bare floor: the same': batched((b) => b.bare),
    };
    for (const [row, values] of Object.entries(batchedRows)) console.log(`  ${row.padEnd(35)} per key ${spread(values)}`);
    // A 1 ms clock rounds a few milliseconds' p95 to whole steps, and the bare floor's to mostly
    // zeros: there the content is held to every floor by the keys timed in one task, and the
    // paint by the mean.
    const measure = target.fineClock ? 'p95' : 'mean';
    const contentMeasure = target.fineClock ? 'p95' : 'keys in one task';
    const ratio = (a: Summary[], b: Summary[]) => a.map((v, i) => v[measure] / (b[i] as Summary)[measure]);
    const contentTo = (floor: 'contract' | 'whole-panel' | 'bare'): number[] =>
      target.fineClock
        ? ratio(rows['form: input to new content'], rows[`${floor} floor: to new content`])
        : batchedRows['form: content, keys in one task'].map((v, i) => v / (batchedRows[`${floor} floor: the same`][i] as number));
    const paintTo = (floor: 'contract' | 'whole-panel'): number[] =>
      ratio(rows['form: input to next paint'], rows[`${floor} floor: to next paint`]);
    const content = { contract: contentTo('contract'), wholePanel: contentTo('whole-panel'), bare: contentTo('bare') };
    const paint = { contract: paintTo('contract'), wholePanel: paintTo('whole-panel') };
    console.log(`  ratios per run, the contract floor (the product's own DOM change) | the whole-panel floor:`);
    console.log(`    content (${contentMeasure}) ${x(content.contract)} | ${x(content.wholePanel)}`);
    console.log(`    paint (${measure}) ${x(paint.contract)} | ${x(paint.wholePanel)}`);
    console.log(`    content to the bare floor (${contentMeasure}) ${x(content.bare)}`);
    const held = (values: number[], most: number): string => (values.every((r) => r <= most) ? 'met' : 'missed');
    goals.push(
      `${target.name}, ${name}: content (${contentMeasure}) within 1.3x the whole-panel floor ${held(content.wholePanel, 1.3)}, ` +
        `content (${contentMeasure}) within 10x bare ${held(content.bare, 10)}, ` +
        `paint (${measure}) within 1.3x the whole-panel floor ${held(paint.wholePanel, 1.3)}; ` +
        `to the contract floor (no goal set yet): content ${x(content.contract)}, paint ${x(paint.contract)}`,
    );
  }
}

const importOf = (r: LargeValueRun): number => r.importPaint;
const keyOf = (r: LargeValueRun): number => percentile(r.keyPaint, 50);

// The long values, every target side by side; the others are held to `reference` (headless
// Chromium where it runs, whatever the order the targets were named in).
function reportLargeValues(
  targets: readonly Target[],
  all: readonly TargetRun[][],
  cases: readonly LargeValueCase[],
  reference: number,
  goals: string[],
): void {
  console.log('\nlong values: import of the worked example with long values, then 5 keystrokes into another field (the median of them)');
  const head = ['value (file bytes)', ...targets.flatMap((t) => [`${t.name}: to content`, 'to paint', 'keystroke to paint'])];
  console.log(`  ${head.join(' | ')}`);
  const pick = (t: number, c: number, get: (r: LargeValueRun) => number): number[] =>
    (all[t] ?? []).map((run) => get(run.large[c] as LargeValueRun));
  for (const [c, one] of cases.entries()) {
    const cells = targets.flatMap((_, t) => [
      spread(pick(t, c, (r) => r.importContent)),
      spread(pick(t, c, (r) => r.importPaint)),
      spread(pick(t, c, (r) => percentile(r.keyPaint, 50))),
    ]);
    console.log(`  ${one.label} (${one.bytes}) | ${cells.join(' | ')}`);
  }
  const last = cases.length - 1;
  const floors = (t: number, get: (f: NonNullable<LargeValueRun['floor']>) => number): number[] =>
    pick(t, last, (r) => (r.floor ? get(r.floor) : NaN));
  console.log(`  floor, the largest record (the imported page, values and markup put in whole; a key changes one short line):`);
  for (const t of targets.keys()) {
    const importFloor = floors(t, (f) => f.importPaint);
    const keyFloor = floors(t, (f) => percentile(f.keyPaint, 50));
    const toFloor = (of: (r: LargeValueRun) => number, floor: number[]): string =>
      x(pick(t, last, of).map((value, run) => value / (floor[run] as number)));
    console.log(
      `    ${targets[t]?.name}: import to paint ${spread(importFloor)}, keystroke to paint ${spread(keyFloor)}; ` +
        `the form to its floor: import ${toFloor(importOf, importFloor)}, keystroke ${toFloor(keyOf, keyFloor)}`,
    );
  }
  for (const t of targets.keys()) {
    if (t === reference || reference < 0) continue;
    const within = (get: (r: LargeValueRun) => number): number[] =>
      pick(t, last, get).map((value, run) => value / (pick(reference, last, get)[run] as number));
    const imports = within(importOf);
    const keys = within(keyOf);
    const floorToForm = (get: (f: NonNullable<LargeValueRun['floor']>) => number, of: (r: LargeValueRun) => number): number[] =>
      floors(t, get).map((value, run) => value / (pick(reference, last, of)[run] as number));
    console.log(
      `  ${targets[t]?.name}'s floor to ${targets[reference]?.name}'s form, largest record, per run: ` +
        `import ${x(floorToForm((f) => f.importPaint, importOf))}, keystroke ${x(floorToForm((f) => percentile(f.keyPaint, 50), keyOf))}`,
    );
    console.log(
      `  ${targets[t]?.name} to ${targets[reference]?.name}, largest record, per run: import ${x(imports)}, keystroke ${x(keys)}`,
    );
    goals.push(
      `${targets[t]?.name}: the largest record imports within 2x ${targets[reference]?.name} ${imports.every((r) => r <= 2) ? 'met' : 'missed'}, ` +
        `a keystroke after it within 2x ${keys.every((r) => r <= 2) ? 'met' : 'missed'}`,
    );
  }
}

function reportCold(cold: readonly ColdRun[], goals: string[]): void {
  const page = cold.map((r) => summary(r.page));
  const started = cold.map((r) => summary(r.started));
  const bare = cold.map((r) => summary(r.bare));
  console.log(`\ncold load to a complete, painted code panel (Chromium), ${coldLoads} loads per run`);
  console.log(`  page, panel painted    median ${spread(page.map((v) => v.median))}  p95 ${spread(page.map((v) => v.p95))}`);
  console.log(`  page, script took over median ${spread(started.map((v) => v.median))}  p95 ${spread(started.map((v) => v.p95))}`);
  console.log(`  bare                   median ${spread(bare.map((v) => v.median))}  p95 ${spread(bare.map((v) => v.p95))}`);
  const coldRatio = page.map((v, i) => v.median / (bare[i] as Summary).median);
  const startedRatio = started.map((v, i) => v.median / (bare[i] as Summary).median);
  console.log(`  median ratio per run: panel painted ${x(coldRatio)}, script took over (no goal) ${x(startedRatio)}`);
  goals.push(`cold load within 4x the bare page ${coldRatio.every((r) => r <= 4) ? 'met' : 'missed'}`);
}

const makers: Record<string, () => Promise<Target>> = {
  chromium: () => chromiumTarget({ desktopFlag: false }),
  desktop: () => chromiumTarget({ desktopFlag: true }),
  window: windowTarget,
};
for (const name of targetNames) if (!makers[name]) throw new Error(`unknown target ${name} (${Object.keys(makers).join(', ')})`);

const work = mkdtempSync(join(tmpdir(), 'motoquill-bench-'));
const bareDir = join(work, 'bare');
const large = largeValueCases(work);
const targets: Target[] = [];
try {
  for (const name of targetNames) targets.push(await (makers[name] as () => Promise<Target>)());
  const all: TargetRun[][] = targets.map(() => []);
  const cold: ColdRun[] = [];
  const bareServer = targetNames.includes('chromium') ? await serveBare(bareDir) : undefined;
  const pageServer = bareServer ? await servePage() : undefined;
  for (let i = 0; i < runs; i++) {
    for (const [t, target] of targets.entries()) all[t]?.push(await targetRun(target, large));
    if (bareServer && pageServer) cold.push(await coldRun(pageServer.url, `${bareServer.url}/`));
  }
  console.log(`${runs} runs; each figure: median of the runs [lowest–highest run], ms`);
  const goals: string[] = [];
  for (const [t, target] of targets.entries()) reportKeystrokes(target, all[t] ?? [], goals);
  const chromium = ['chromium', 'desktop'].map((name) => targetNames.indexOf(name)).find((t) => t >= 0) ?? -1;
  reportLargeValues(targets, all, large, chromium, goals);
  if (cold.length) reportCold(cold, goals);
  console.log(`\ngoals (every run):\n  ${goals.join('\n  ')}`);
  await pageServer?.close();
  if (bareServer) await new Promise((done) => bareServer.server.close(() => done(undefined)));
} finally {
  for (const target of targets) await target.close();
  rmSync(work, { recursive: true, force: true });
}

async function serveBare(folder: string): Promise<{ server: Server; url: string }> {
  mkdirSync(folder);
  writeFileSync(join(folder, 'index.html'), bareLoadPage('#include <SimpleFOC.h>\n\nvoid setup() {\n}\n\nvoid loop() {\n}'));
  return (await startStaticServer({ root: folder })) as { server: Server; url: string };
}
