// What the user waits for, in headless Chromium, three runs side by side:
// - keystrokes: 200 characters typed into the pole-pairs field, each timed from its input
//   event to the code element's new content and to the next paint (a frame callback after
//   the update), for the worked example and for the largest record the form makes; against the
//   bare floor (an input handler that copies the text into a pre) and the contract floor (the
//   same page and style sheet, where each keystroke only puts that keystroke's final markup,
//   taken from the form's own run, into the code element);
// - cold load: a fresh browser context (empty cache) loading the page from 127.0.0.1 until the
//   code panel is complete and painted, against a bare page with the same sketch in a pre.
// Frames are not held to the display rate, so a paint follows the work instead of the clock.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Server } from 'node:http';
import type { Browser, Page } from 'playwright-core';
import { launchChromium } from '../e2e/browser';
import { buildWorkedExample, byId } from '../e2e/form-view';
import { servePage } from '../e2e/servePage';
// @ts-expect-error the server script is plain JavaScript
import { startStaticServer } from '../scripts/staticServer.mjs';
import { buildLargestRecord } from './largestRecord';
import { percentile, summary, type Summary } from './stats';

const runs = Number(process.env.BENCH_RUNS ?? 3);
const keystrokes = 200;
const coldLoads = 10;
const typed = Array.from({ length: keystrokes }, (_, i) => String(i % 10));

interface Keystrokes {
  content: number[];
  paint: number[];
}

// Installed before typing: the clock starts in the capture phase, before any handler of the
// page; new content is seen by a mutation observer (it runs once the handler's work is done),
// the paint by a message posted from the next frame's callback (it runs after that frame is
// drawn). The next key is pressed once both are in, and the markup is read only then, so
// reading it costs the measured time nothing.
async function installStopwatch(page: Page, target: string): Promise<void> {
  await page.evaluate((selector) => {
    const node = document.querySelector(selector);
    if (!node) throw new Error(`no ${selector}`);
    const times = { content: [] as number[], paint: [] as number[], markups: [] as string[] };
    let start = -1;
    let waiting: { count: number; done: () => void } | undefined;
    const settle = (): void => {
      if (waiting && times.paint.length >= waiting.count) waiting.done();
    };
    const w = window as unknown as { keystrokeTimes: typeof times; keystrokesDone: (count: number) => Promise<void> };
    w.keystrokeTimes = times;
    w.keystrokesDone = (count) =>
      new Promise<void>((done) => {
        waiting = { count, done };
        settle();
      });
    window.addEventListener(
      'input',
      () => {
        const began = (start = performance.now());
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            times.paint.push(performance.now() - began);
            times.markups.push(node.innerHTML);
            settle();
          };
          channel.port2.postMessage(0);
        });
      },
      true,
    );
    new MutationObserver(() => {
      if (start < 0) return;
      times.content.push(performance.now() - start);
      start = -1;
    }).observe(node, { childList: true, subtree: true, characterData: true });
  }, target);
}

async function typeAndTime(page: Page, field: string, target: string): Promise<Keystrokes & { markups: string[] }> {
  await installStopwatch(page, target);
  await page.locator(field).focus();
  await page.keyboard.press('End');
  for (const [i, key] of typed.entries()) {
    await page.keyboard.press(key);
    await page.evaluate((count) => (window as unknown as { keystrokesDone: (n: number) => Promise<void> }).keystrokesDone(count), i + 1);
  }
  const times = await page.evaluate(() => (window as unknown as { keystrokeTimes: Keystrokes & { markups: string[] } }).keystrokeTimes);
  if (times.content.length !== keystrokes || times.paint.length !== keystrokes) {
    throw new Error(`timed ${times.content.length} and ${times.paint.length} of ${keystrokes} keystrokes`);
  }
  return times;
}

// Cross-origin isolation gives performance.now() its fine resolution (5 µs instead of 100 µs).
// A document at `own.url` is answered with `own.body` instead of being fetched.
async function isolatedPage(browser: Browser, own?: { url: string; body: string }): Promise<Page> {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.route('**/*', async (route) => {
    const isolation = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
    if (own && route.request().url() === own.url) {
      await route.fulfill({ contentType: 'text/html', body: own.body, headers: isolation });
      return;
    }
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), ...isolation } });
  });
  return page;
}

async function expectIsolated(page: Page): Promise<void> {
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error(`${page.url()} is not cross-origin isolated`);
}

interface FormRun extends Keystrokes {
  markups: string[];
  // The page as it stood before the first keystroke, without its scripts.
  snapshot: string;
  lines: number;
}

async function formRun(browser: Browser, url: string, build: (page: Page) => Promise<void>): Promise<FormRun> {
  const page = await isolatedPage(browser);
  await page.goto(`${url}/`);
  await expectIsolated(page);
  await page.locator('#code code span').first().waitFor();
  await build(page);
  const before = await page.locator('#code').innerText();
  const snapshot = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true) as HTMLElement;
    for (const element of copy.querySelectorAll('script, link[rel="modulepreload"], link[rel="preload"]')) element.remove();
    return `<!doctype html>${copy.outerHTML}`;
  });
  const times = await typeAndTime(page, byId('polepairs'), '#code code');
  const polePairsLine = /= (BLDCMotor|StepperMotor|HybridStepperMotor)\((\w+)/.exec(await page.locator('#code').innerText());
  if (!polePairsLine?.[2]?.endsWith(typed.join(''))) throw new Error('the sketch does not show the typed text');
  await page.close();
  return { ...times, snapshot, lines: before.split('\n').length };
}

// The contract floor: the form page's own document and style sheet, whose pole-pairs field
// on each keystroke only replaces the code element's content with that keystroke's markup.
async function contractFloor(browser: Browser, url: string, form: FormRun): Promise<Keystrokes> {
  const floorUrl = `${url}/contract-floor.html`;
  const script =
    `<script>const markups = ${JSON.stringify(form.markups).replace(/</g, '\\u003c')}; let next = 0;` +
    `const code = document.querySelector('#code > pre > code');` +
    `document.getElementById('polepairs').addEventListener('input', () => { code.innerHTML = markups[next++]; });</script>`;
  const page = await isolatedPage(browser, { url: floorUrl, body: form.snapshot.replace('</body>', `${script}</body>`) });
  await page.goto(floorUrl);
  await expectIsolated(page);
  const times = await typeAndTime(page, byId('polepairs'), '#code code');
  if (times.markups.some((markup, i) => markup !== form.markups[i])) throw new Error('the contract floor showed other markup');
  await page.close();
  return times;
}

const barePage =
  '<!doctype html><input id="field"><pre id="out"></pre>' +
  '<script>field.addEventListener("input", () => { out.textContent = field.value; });</script>';

async function bareFloor(browser: Browser, url: string): Promise<Keystrokes> {
  const floorUrl = `${url}/typing-floor.html`;
  const page = await isolatedPage(browser, { url: floorUrl, body: barePage });
  await page.goto(floorUrl);
  await expectIsolated(page);
  const times = await typeAndTime(page, '#field', '#out');
  await page.close();
  return times;
}

// Milliseconds from the start of navigation to the first frame drawn after `ready` holds,
// in a fresh context each time (nothing cached).
async function coldLoad(browser: Browser, url: string, ready: string): Promise<number> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.addInitScript((readyTest: string) => {
    const isReady = new Function(`return (${readyTest});`) as () => boolean;
    const w = window as unknown as { loadedAt: Promise<number> };
    w.loadedAt = new Promise((done) => {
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
      observer.observe(document, { childList: true, subtree: true });
    });
  }, ready);
  await page.goto(url);
  const loadedAt = await page.evaluate(() => (window as unknown as { loadedAt: Promise<number> }).loadedAt);
  await context.close();
  return loadedAt;
}

const panelComplete = "document.querySelector('#code code span') !== null";
const bareComplete = "document.querySelector('pre') !== null && document.querySelector('pre').nextSibling !== null";

function bareLoadPage(sketch: string): string {
  const escaped = sketch.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return `<!doctype html><html lang="en"><head><meta charset="UTF-8"><title>bare</title></head><body><pre><code>${escaped}</code></pre><p></p></body></html>`;
}

interface Run {
  keystrokes: Record<string, { form: Keystrokes; contract: Keystrokes; bare: Keystrokes; lines: number }>;
  cold: { page: number[]; bare: number[] };
}

const records: ReadonlyArray<readonly [string, (page: Page) => Promise<void>]> = [
  ['worked example', buildWorkedExample],
  ['largest record', buildLargestRecord],
];

async function oneRun(browser: Browser, url: string, bareUrl: string): Promise<Run> {
  const run: Run = { keystrokes: {}, cold: { page: [], bare: [] } };
  for (const [name, build] of records) {
    const form = await formRun(browser, url, build);
    const contract = await contractFloor(browser, url, form);
    const bare = await bareFloor(browser, url);
    run.keystrokes[name] = { form, contract, bare, lines: form.lines };
  }
  for (let i = 0; i < coldLoads; i++) {
    run.cold.page.push(await coldLoad(browser, `${url}/`, panelComplete));
    run.cold.bare.push(await coldLoad(browser, bareUrl, bareComplete));
  }
  return run;
}

const ms = (value: number): string => value.toFixed(3);
const spread = (values: readonly number[]): string =>
  `${ms(percentile(values, 50))} [${ms(Math.min(...values))}–${ms(Math.max(...values))}]`;

function report(results: readonly Run[]): void {
  console.log(`${results.length} runs; each figure: median of the runs [lowest–highest run], ms`);
  const goals: string[] = [];
  for (const [name] of records) {
    const per = (pick: (r: Run['keystrokes'][string]) => number[]): Summary[] =>
      results.map((r) => summary(pick(r.keystrokes[name] as Run['keystrokes'][string])));
    console.log(`\n${name} (${results[0]?.keystrokes[name]?.lines ?? 0} lines), ${keystrokes} keystrokes into pole pairs`);
    const rows = {
      'form: input to new content': per((k) => k.form.content),
      'contract floor: to new content': per((k) => k.contract.content),
      'bare floor: to new content': per((k) => k.bare.content),
      'form: input to next paint': per((k) => k.form.paint),
      'contract floor: to next paint': per((k) => k.contract.paint),
      'bare floor: to next paint': per((k) => k.bare.paint),
    };
    for (const [row, values] of Object.entries(rows)) {
      console.log(`  ${row.padEnd(32)} median ${spread(values.map((v) => v.median))}  p95 ${spread(values.map((v) => v.p95))}`);
    }
    const ratio = (a: Summary[], b: Summary[]) => a.map((v, i) => v.p95 / (b[i] as Summary).p95);
    const contentToContract = ratio(rows['form: input to new content'], rows['contract floor: to new content']);
    const contentToBare = ratio(rows['form: input to new content'], rows['bare floor: to new content']);
    const paintToContract = ratio(rows['form: input to next paint'], rows['contract floor: to next paint']);
    const x = (values: number[]) => `${values.map((v) => v.toFixed(2)).join(' / ')}x`;
    console.log(
      `  p95 ratios per run: content/contract ${x(contentToContract)}, content/bare ${x(contentToBare)}, paint/contract ${x(paintToContract)}`,
    );
    goals.push(
      `${name}: content p95 within 1.3x contract ${contentToContract.every((r) => r <= 1.3) ? 'met' : 'missed'}, ` +
        `within 10x bare ${contentToBare.every((r) => r <= 10) ? 'met' : 'missed'}, ` +
        `paint p95 within 1.3x contract ${paintToContract.every((r) => r <= 1.3) ? 'met' : 'missed'}`,
    );
  }
  const page = results.map((r) => summary(r.cold.page));
  const bare = results.map((r) => summary(r.cold.bare));
  console.log(`\ncold load to a complete, painted code panel, ${coldLoads} loads per run`);
  console.log(`  page  median ${spread(page.map((v) => v.median))}  p95 ${spread(page.map((v) => v.p95))}`);
  console.log(`  bare  median ${spread(bare.map((v) => v.median))}  p95 ${spread(bare.map((v) => v.p95))}`);
  const coldRatio = page.map((v, i) => v.median / (bare[i] as Summary).median);
  console.log(`  median ratio per run: ${coldRatio.map((v) => v.toFixed(2)).join(' / ')}x`);
  goals.push(`cold load within 4x the bare page ${coldRatio.every((r) => r <= 4) ? 'met' : 'missed'}`);
  console.log(`\ngoals (every run):\n  ${goals.join('\n  ')}`);
}

const server = await servePage();
const bareDir = mkdtempSync(join(tmpdir(), 'motoquill-bare-'));
writeFileSync(join(bareDir, 'index.html'), bareLoadPage('#include <SimpleFOC.h>\n\nvoid setup() {\n}\n\nvoid loop() {\n}'));
const bareServer = (await startStaticServer({ root: bareDir })) as { server: Server; url: string };
const browser = await launchChromium(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
try {
  const results: Run[] = [];
  for (let i = 0; i < runs; i++) results.push(await oneRun(browser, server.url, `${bareServer.url}/`));
  report(results);
} finally {
  await browser.close();
  await server.close();
  await new Promise((done) => bareServer.server.close(() => done(undefined)));
  rmSync(bareDir, { recursive: true, force: true });
}
