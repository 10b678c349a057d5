// Keystroke latency of the page: with the worked example in the form, 200 characters typed
// into the pole-pairs field, each timed from its input event to the code element's new
// content. A bare page whose input handler copies the text into a pre gives the floor.
import type { Browser, Page } from 'playwright-core';
import { launchChromium } from '../e2e/browser';
import { buildWorkedExample, byId } from '../e2e/form-view';
import { servePage } from '../e2e/servePage';

const keystrokes = 200;
const typed = Array.from({ length: keystrokes }, (_, i) => String(i % 10)).join('');

// Starts the clock in the capture phase, before any handler of the page, and stops it when
// the target's content has changed: the observer runs once the handler's work is done.
async function installStopwatch(page: Page, target: string): Promise<void> {
  await page.evaluate((selector) => {
    const times: number[] = [];
    let start = -1;
    window.addEventListener('input', () => (start = performance.now()), true);
    const node = document.querySelector(selector);
    if (!node) throw new Error(`no ${selector}`);
    new MutationObserver(() => {
      if (start < 0) return;
      times.push(performance.now() - start);
      start = -1;
    }).observe(node, { childList: true, subtree: true, characterData: true });
    (window as unknown as { keystrokeTimes: number[] }).keystrokeTimes = times;
  }, target);
}

async function typeAndTime(page: Page, field: string, target: string): Promise<number[]> {
  await installStopwatch(page, target);
  await page.locator(field).focus();
  await page.keyboard.press('End');
  await page.keyboard.type(typed);
  const times = await page.evaluate(() => (window as unknown as { keystrokeTimes: number[] }).keystrokeTimes);
  if (times.length !== keystrokes) throw new Error(`timed ${times.length} of ${keystrokes} keystrokes`);
  return times;
}

// Cross-origin isolation gives performance.now() its fine resolution (5 µs instead of 100 µs).
// A document at `own.url` is answered with `own.body` instead of being fetched.
async function isolatedPage(browser: Browser, own?: { url: string; body: string }): Promise<Page> {
  const page = await browser.newPage();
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

const floorPage =
  '<!doctype html><input id="field"><pre id="out"></pre>' +
  '<script>field.addEventListener("input", () => { out.textContent = field.value; });</script>';

async function formTimes(browser: Browser, url: string): Promise<number[]> {
  const page = await isolatedPage(browser);
  await page.goto(`${url}/`);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the page is not cross-origin isolated');
  await page.locator('#code code span').first().waitFor();
  await buildWorkedExample(page);
  const times = await typeAndTime(page, byId('polepairs'), '#code code');
  const motorLine = `BLDCMotor motor = BLDCMotor(7${typed});`;
  if (!(await page.locator('#code').innerText()).includes(motorLine)) throw new Error('the sketch does not show the typed text');
  await page.close();
  return times;
}

async function floorTimes(browser: Browser, url: string): Promise<number[]> {
  const floorUrl = `${url}/typing-floor.html`;
  const page = await isolatedPage(browser, { url: floorUrl, body: floorPage });
  await page.goto(floorUrl);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the floor page is not cross-origin isolated');
  const times = await typeAndTime(page, '#field', '#out');
  await page.close();
  return times;
}

// Nearest-rank percentile.
function percentile(values: readonly number[], p: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)] ?? NaN;
}

const server = await servePage();
const browser = await launchChromium();
try {
  const form = await formTimes(browser, server.url);
  const floor = await floorTimes(browser, server.url);
  const row = (name: string, times: number[]) => ({
    name,
    median: percentile(times, 50),
    p95: percentile(times, 95),
    max: Math.max(...times),
  });
  const rows = [row('form (worked example, pole pairs)', form), row('floor (bare input into pre)', floor)];
  console.log(`keystrokes: ${keystrokes} each, input event to new content, ms`);
  for (const r of rows) {
    console.log(`${r.name.padEnd(36)} median ${r.median.toFixed(3)}  p95 ${r.p95.toFixed(3)}  max ${r.max.toFixed(3)}`);
  }
  const [f, b] = rows as [ReturnType<typeof row>, ReturnType<typeof row>];
  console.log(`ratio form / floor: median ${(f.median / b.median).toFixed(1)}x, p95 ${(f.p95 / b.p95).toFixed(1)}x`);
  console.log(`goal: p95 below 2 ms and within 10x the floor: ${f.p95 < 2 && f.p95 <= 10 * b.p95 ? 'met' : 'missed'}`);
} finally {
  await browser.close();
  await server.close();
}
