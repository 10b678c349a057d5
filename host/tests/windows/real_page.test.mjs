// The real page as Motoquill.exe serves it, in Chromium (the engine WebView2 is made of): every
// request is answered by the Windows host's own WebResourceRequested handler and asset table,
// its document scripts come before the page's, and what the page posts on the channel goes to
// the host's own message handler. motoquill-page-host.exe (run under Wine) is that host on a
// fake view. Chromium cannot serve a scheme of its own, so the private origin is shown at a
// stand-in https origin, which the host's scripts and the addresses handed to the host are
// translated from and to.
//
//   node --test real_page.test.mjs   (MOTOQUILL_WINDOWS_BIN: the folder of the Windows build's
//   executables; scripts/test-windows.sh sets it)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const { chromium } = createRequire(`${here}../../../web/package.json`)('playwright-core');
const tool = `${process.env.MOTOQUILL_WINDOWS_BIN ?? ''}/motoquill-page-host.exe`;
const notRun = !process.env.MOTOQUILL_WINDOWS_BIN
  ? 'NOT RUN: MOTOQUILL_WINDOWS_BIN is not set (scripts/test-windows.sh sets it)'
  : !existsSync(tool)
    ? `NOT RUN: ${tool} is not built (make windows)`
    : undefined;
if (notRun) console.log(notRun);

const standIn = 'https://motoquill-app.test';
const token = randomBytes(16).toString('hex');
// The settings file's name, as the page's Export names it (the core's kSettingsFileName).
const settingsFileName = 'simplefoc-config.json';

let host; // the tool's process
let ask; // one line to the tool, its JSON answer back
let started; // the tool's first line: origin, first navigation, scripts, self-check
let browser;

before(async () => {
  if (notRun) return;
  host = spawn('wine', [tool, token], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: host.stdout })[Symbol.asyncIterator]();
  const next = async () => {
    const { value, done } = await lines.next();
    if (done) throw new Error('motoquill-page-host.exe ended');
    return JSON.parse(value);
  };
  started = await next();
  // One request at a time: the answers come back in order.
  let queue = Promise.resolve();
  ask = (...fields) => {
    const answer = queue.then(() => {
      host.stdin.write(fields.join('\t') + '\n');
      return next();
    });
    queue = answer.catch(() => undefined);
    return answer;
  };
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
});

after(async () => {
  await browser?.close();
  host?.stdin.end();
  host?.kill();
});

const toStandIn = (text) => text.replaceAll(started.origin, standIn);
const toPrivate = (url) => (url.startsWith(`${standIn}/`) ? started.origin + url.slice(standIn.length) : url);

// A window: the page at the host's first navigation, each request answered by the host, its
// scripts added in the host's order, and what the page posts handed to the host. `posted` has
// each message with what the host did about it.
async function openWindow() {
  const context = await browser.newContext({ acceptDownloads: true });
  const tab = await context.newPage();
  const answers = [];
  await context.route('**/*', async (route) => {
    const request = route.request();
    // Nothing leaves the machine: the stand-in origin is answered by the host, the rest refused.
    if (!request.url().startsWith(`${standIn}/`)) return route.abort().catch(() => undefined);
    const shown = toPrivate(tab.mainFrame().url());
    const answer = await ask('request', request.resourceType(), shown, toPrivate(request.url()));
    answers.push({ url: request.url(), ...answer });
    if (!answer.answered) return route.abort().catch(() => undefined);
    const headers = Object.fromEntries(
      answer.headers.split('\r\n').map((line) => [line.slice(0, line.indexOf(':')), line.slice(line.indexOf(':') + 1).trim()]),
    );
    // A window closed meanwhile takes no answer.
    return route.fulfill({ status: answer.status, headers, body: Buffer.from(answer.body, 'base64') }).catch(() => undefined);
  });
  const posted = [];
  let delivered = Promise.resolve();
  await tab.exposeBinding('__recordPost', (_, message) => {
    const source = toPrivate(tab.mainFrame().url());
    const handled = ask('message', source, Buffer.from(String(message), 'utf8').toString('base64'));
    delivered = handled.then((did) => posted.push({ message: String(message), ...did }));
  });
  await tab.addInitScript(() => {
    window.chrome = { webview: { postMessage: (message) => window.__recordPost(message) } };
  });
  for (const script of started.scripts) await tab.addInitScript(toStandIn(script));
  await tab.goto(toStandIn(started.start));
  const settled = () => delivered;
  return { context, tab, answers, posted, settled };
}

// Waits for `condition` of the posted messages, every message up to now handed to the host.
async function waitForPosted(window, condition, what) {
  for (let waited = 0; ; waited += 100) {
    await window.settled();
    if (condition(window.posted)) return;
    if (waited > 30000) throw new Error(`waited 30 s for ${what}; posted: ${JSON.stringify(window.posted.map((p) => p.message.slice(0, 120)))}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const formShown = (tab) => tab.waitForSelector('.section-card #bldc', { state: 'attached', timeout: 60000 });

test('the self-check passes on the real page, every asset answered by the host', { skip: notRun }, async () => {
  const window = await openWindow();
  // As Motoquill.exe --self-check does: the script every 250 ms, its answer judged by the host.
  let verdict;
  for (let attempt = 0; !verdict?.finished; attempt += 1) {
    if (attempt > 0) await new Promise((resolve) => setTimeout(resolve, 250));
    const value = await window.tab.evaluate(toStandIn(started.selfCheck)).catch(() => null);
    verdict = await ask('judge', attempt, value === null ? '' : JSON.stringify(value));
  }
  assert.equal(verdict.passed, true, verdict.report);
  assert.doesNotMatch(verdict.report, /FAIL/);

  const kinds = new Set(window.answers.map(({ url }) => url.slice(url.lastIndexOf('.'))));
  for (const needed of ['.js', '.css', '.wasm', '.woff2']) assert.ok(kinds.has(needed), `the page asked for no ${needed}`);
  for (const { url, status, headers } of window.answers) {
    assert.equal(status, 200, url);
    assert.match(headers, /^Content-Type: \S/m, url);
    assert.match(headers, /^Content-Security-Policy: frame-ancestors 'self'$/m, url);
  }
  await window.context.close();
});

test('a real click on a documentation link reaches the host as open-link; the window stays on the form', { skip: notRun }, async () => {
  const window = await openWindow();
  await formShown(window.tab);
  const link = window.tab.locator('a[target="_blank"]:has(.section-title), .section-title a[target="_blank"]').first();
  const href = await link.getAttribute('href');
  assert.match(href, /^https:\/\//);
  await link.click();
  await waitForPosted(window, (posted) => posted.some((p) => p.opened !== null), 'the open-link request');
  const links = window.posted.filter(({ message }) => message.split('\n')[1] === 'open-link');
  assert.deepEqual(links, [{ message: `${token}\nopen-link\n${href}`, opened: href, kept: null }]);
  assert.equal(window.tab.url(), toStandIn(started.start));
  assert.equal(window.context.pages().length, 1); // no second window
  assert.equal(await window.tab.locator('.section-card #bldc').count(), 1);
  await window.context.close();
});

test('Export downloads the record the host keeps, under the settings file name', { skip: notRun }, async () => {
  const window = await openWindow();
  await formShown(window.tab);
  const keptBefore = window.posted.length;
  await window.tab.locator('label[for="bldc"]').first().click();
  await waitForPosted(
    window,
    (posted) => posted.slice(keptBefore).some((p) => p.kept?.includes('"bldc"')),
    'the record kept after choosing BLDC',
  );
  const kept = window.posted.filter((p) => p.kept !== null).at(-1).kept;

  const [download] = await Promise.all([
    window.tab.waitForEvent('download'),
    window.tab.getByRole('button', { name: 'Export' }).click(),
  ]);
  assert.equal(download.suggestedFilename(), settingsFileName);
  assert.equal(readFileSync(await download.path(), 'utf8'), kept);
  assert.equal(window.tab.url(), toStandIn(started.start));
  await window.context.close();
});
