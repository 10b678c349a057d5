// Where the benchmark runs the page: headless Chromium (as a browser shows it, or with the
// desktop host's flag set, so the page takes its desktop paths), or the desktop window itself
// in WebKitGTK, driven through WebKitWebDriver. Each gives pages behind one small interface.
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import type { Browser, Page } from 'playwright-core';
import { launchChromium } from '../e2e/browser';
import { pageStartedAttribute } from '../src/shell/pageStarted';
import { servePage } from '../e2e/servePage';
import { Session, WebDriver } from './webdriver';

export interface BenchPage {
  // Runs a self-contained function in the page with one argument (JSON data).
  evaluate<A, R>(fn: (arg: A) => R | Promise<R>, arg: A): Promise<R>;
  // One key press as the keyboard gives it, to the focused element.
  press(key: string): Promise<void>;
  // Hands a file to the page's Import control.
  chooseFile(path: string): Promise<void>;
  close(): Promise<void>;
}

export interface Target {
  name: string;
  // Whether performance.now() has its fine resolution there.
  fineClock: boolean;
  // The form, ready and at the defaults.
  formPage(): Promise<BenchPage>;
  // A document of the page's own origin (its style sheets resolve) whose markup is `html`.
  ownPage(html: string): Promise<BenchPage>;
  close(): Promise<void>;
}

const importControl = 'input[aria-label="Import configuration"]';
// The page script has taken the served page over.
const ready = (started: string): boolean => document.readyState === 'complete' && document.documentElement.hasAttribute(started);

async function waitInPage(page: BenchPage, what: string): Promise<void> {
  const deadline = Date.now() + 60_000;
  while (!(await page.evaluate(ready, pageStartedAttribute).catch(() => false))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Chromium: cross-origin isolation gives performance.now() its fine resolution (5 µs instead
// of 100 µs); a document at `own.url` is answered with `own.body` instead of being fetched.
export async function chromiumTarget(options: { desktopFlag: boolean }): Promise<Target> {
  const server = await servePage();
  const browser: Browser = await launchChromium(['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  const open = async (own?: { url: string; body: string }): Promise<Page> => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    if (options.desktopFlag) await page.addInitScript(() => Object.defineProperty(window, '__HOST_INTERNALS__', { value: {} }));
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
  };
  const wrap = async (page: Page): Promise<BenchPage> => {
    if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error(`${page.url()} is not cross-origin isolated`);
    return {
      evaluate: (fn, arg) => page.evaluate(fn as never, arg) as never,
      press: (key) => page.keyboard.press(key),
      chooseFile: (path) => page.setInputFiles(importControl, path),
      close: () => page.close(),
    };
  };
  return {
    name: options.desktopFlag ? 'Chromium, desktop flag set' : 'Chromium',
    fineClock: true,
    async formPage() {
      const page = await open();
      await page.goto(`${server.url}/`);
      const bench = await wrap(page);
      await waitInPage(bench, 'the form');
      return bench;
    },
    async ownPage(html) {
      const url = `${server.url}/bench-document.html`;
      const page = await open({ url, body: html });
      await page.goto(url);
      return wrap(page);
    },
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// The desktop window: the product binary in a throw-away home under the current display.
export async function windowTarget(): Promise<Target> {
  if (!process.env.DISPLAY) throw new Error('the window benchmark needs a display (run it under xvfb-run -a)');
  const binary = resolve(process.env.MOTOQUILL_BINARY ?? '../build/bin/motoquill');
  const home = mkdtempSync(join(tmpdir(), 'motoquill-bench-window-'));
  const folders = { XDG_DATA_HOME: 'data', XDG_CONFIG_HOME: 'config', XDG_CACHE_HOME: 'cache', XDG_RUNTIME_DIR: 'runtime' };
  const env: NodeJS.ProcessEnv = { ...process.env, HOME: home, NO_AT_BRIDGE: '1', GTK_A11Y: 'none' };
  for (const [name, folder] of Object.entries(folders)) {
    env[name] = join(home, folder);
    mkdirSync(join(home, folder), { recursive: true, mode: 0o700 });
  }
  delete env.DBUS_SESSION_BUS_ADDRESS;
  const driver = await WebDriver.start(env);
  const sessions: Session[] = [];
  const wrap = (session: Session): BenchPage => ({
    evaluate: (fn, arg) => session.evaluate(fn, arg),
    press: (key) => session.pressKey(key),
    chooseFile: (path) => session.chooseFile(importControl, path),
    async close() {
      sessions.splice(sessions.indexOf(session), 1);
      await session.close();
    },
  });
  const session = async (): Promise<Session> => {
    const started = await driver.startSession(binary);
    sessions.push(started);
    return started;
  };
  return {
    name: 'window (WebKitGTK)',
    fineClock: false,
    async formPage() {
      const page = wrap(await session());
      await waitInPage(page, 'the form in the window');
      return page;
    },
    // The host serves every asset under its private address; a plain-text asset is a document
    // of that origin without scripts, which is then written anew.
    async ownPage(html) {
      const started = await session();
      const page = wrap(started);
      await waitInPage(page, 'the form in the window');
      await started.navigate('motoquill://app/llms.txt');
      await page.evaluate((markup: string) => {
        document.open();
        document.write(markup);
        document.close();
      }, html);
      return page;
    },
    async close() {
      for (const open of [...sessions]) await open.close();
      driver.close();
      rmSync(home, { recursive: true, force: true });
    },
  };
}
