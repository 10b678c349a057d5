// The scripts the Windows host adds to every document, run in Chromium
// (the engine WebView2 is made of) with a stand-in for window.chrome.webview:
// what reaches the host's channel, and that page script cannot send on its own.
//
//   node --test document_scripts.test.mjs   (MOTOQUILL_DOCUMENT_SCRIPTS: the JSON that
//   motoquill-document-scripts.exe printed; scripts/test-windows.sh sets it)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const { chromium } = createRequire(`${here}../../../web/package.json`)('playwright-core');
const scripts = JSON.parse(readFileSync(process.env.MOTOQUILL_DOCUMENT_SCRIPTS, 'utf8'));
const token = process.env.MOTOQUILL_DOCUMENT_TOKEN;

const page = `<!doctype html><title>links</title>
<a id="blank" href="https://example.com/docs" target="_blank">docs</a>
<a id="plain" href="https://example.com/plain">plain</a>
<a id="file" href="file:///C:/Windows/win.ini" target="_blank">file</a>
<a id="own" href="/notices.txt" target="_blank">notices</a>
<input id="field">
<input id="box" type="checkbox">
<textarea id="notes" readonly></textarea>
<div id="plainArea">text</div>`;

let server;
let origin;
let browser;

before(async () => {
  server = createServer((_, response) => response.end(page));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page with the stand-in channel and the host's scripts; `asPrivateOrigin`
// lets their guard take this test server for the private origin.
async function open(asPrivateOrigin = true) {
  const tab = await browser.newPage();
  const posted = [];
  await tab.exposeBinding('__recordPost', (_, message) => posted.push(message));
  await tab.addInitScript(() => {
    window.chrome = { webview: { postMessage: (message) => window.__recordPost(message) } };
  });
  const guard = (script) => (asPrivateOrigin ? script.replace("startsWith('motoquill://app/')", `startsWith('${origin}/')`) : script);
  await tab.addInitScript(guard(scripts.internals));
  await tab.addInitScript(guard(scripts.routing));
  await tab.addInitScript(guard(scripts.drops));
  await tab.goto(`${origin}/`);
  // Messages arrive in order: a real click on the new-window link afterwards, once its own
  // message is in, shows that nothing came before it that should not have.
  const sentinel = async () => {
    const before = posted.length;
    await tab.click('#blank');
    await tab.waitForFunction(() => true); // a round trip to the page
    for (let waited = 0; posted.length === before; waited += 50) {
      if (waited > 30000) throw new Error('waited 30 s for the message of a real click on the new-window link');
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };
  return { tab, posted, sentinel };
}

const request = (url) => `${token}\nopen-link\n${url}`;

test('a real click on a link for a new window reaches the host with the token', async () => {
  const { tab, posted, sentinel } = await open();
  assert.equal(await tab.evaluate(() => '__HOST_INTERNALS__' in window), true);
  await sentinel();
  assert.deepEqual(posted, [request('https://example.com/docs')]);
  assert.equal(tab.url(), `${origin}/`); // the window stays where it was
  await tab.close();
});

test('a Ctrl-click on a plain link is routed too; a plain click and other schemes are not', async () => {
  const { tab, posted, sentinel } = await open();
  await tab.click('#plain', { modifiers: ['Control'] });
  await tab.click('#file');
  await sentinel();
  assert.deepEqual(posted, [request('https://example.com/plain'), request('https://example.com/docs')]);
  await tab.close();
});

test('a new-window link to the own origin opens in the window itself, by a real click only', async () => {
  const { tab, posted, sentinel } = await open();
  await tab.evaluate(() => document.getElementById('own').click());
  await sentinel();
  assert.equal(tab.url(), `${origin}/`);
  await Promise.all([tab.waitForURL(`${origin}/notices.txt`), tab.click('#own')]);
  // No new window: the host never gets a new-window request for such a click.
  assert.equal(tab.context().pages().length, 1);
  assert.deepEqual(posted, [request('https://example.com/docs')]);
  await tab.close();
});

test('page script alone opens nothing: no gesture, a scripted click, a second request per gesture', async () => {
  const { tab, posted, sentinel } = await open();
  await tab.evaluate(() => {
    window.__HOST_INTERNALS__.invoke('open-link', { url: 'https://example.com/unasked' });
    document.getElementById('blank').click();
  });
  await sentinel();
  assert.deepEqual(posted, [request('https://example.com/docs')]);

  await tab.click('#field');
  await tab.keyboard.press('a');
  await tab.evaluate(() => {
    window.__HOST_INTERNALS__.invoke('open-link', { url: 'https://example.com/first' });
    window.__HOST_INTERNALS__.invoke('open-link', { url: 'https://example.com/second' });
  });
  await sentinel();
  assert.deepEqual(posted.slice(1), [request('https://example.com/first'), request('https://example.com/docs')]);
  await tab.close();
});

test('page script cannot learn the token', async () => {
  const { tab, posted, sentinel } = await open();
  await tab.evaluate(() => {
    window.__seen = [];
    // Too late: the routing script took the channel before any page script ran.
    window.chrome.webview.postMessage = (message) => window.__seen.push(String(message));
  });
  await sentinel();
  assert.deepEqual(posted, [request('https://example.com/docs')]);
  const seen = await tab.evaluate(
    () => JSON.stringify(window.__seen) + JSON.stringify(window.__HOST_INTERNALS__) + Object.keys(window).join(','),
  );
  assert.equal(seen.includes(token), false);
  await tab.close();
});

test('outside the private origin both scripts do nothing', async () => {
  const { tab, posted } = await open(false);
  assert.equal(await tab.evaluate(() => '__HOST_INTERNALS__' in window), false);
  await tab.click('#blank');
  // A message would have been sent during the click; one more round trip lets it arrive.
  await tab.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
  assert.deepEqual(posted, []);
  await tab.close();
});

// A synthetic drop onto `target` with the given data; answers whether the engine would go on to
// take it (a cancelled dragover claims the drop for the page, so the engine loads nothing).
const dropOnto = (tab, target, data) =>
  tab.evaluate(
    ([id, entries]) => {
      const transfer = new DataTransfer();
      for (const [type, value] of entries) transfer.setData(type, value);
      if (entries.length === 0) transfer.items.add(new File(['x'], 'x.json', { type: 'application/json' }));
      const element = document.getElementById(id);
      const seen = [];
      for (const type of ['dragenter', 'dragover', 'drop']) {
        const event = new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer });
        element.dispatchEvent(event);
        seen.push(event.defaultPrevented ? 'cancelled' : 'taken');
      }
      return seen.join(' ');
    },
    [target, Object.entries(data)],
  );

test('a drop is taken only as text into a text field', async () => {
  const { tab } = await open();
  const text = { 'text/plain': 'javascript:alert(1)' };
  const link = { 'text/uri-list': 'https://example.com/', 'text/plain': 'https://example.com/' };
  const rows = [
    // target,       data, what the three events did
    ['field', text, 'taken taken taken'],
    ['field', {}, 'cancelled cancelled cancelled'], // a file, even onto a text field
    ['notes', text, 'cancelled cancelled cancelled'], // read-only
    ['box', text, 'cancelled cancelled cancelled'],
    ['plainArea', link, 'cancelled cancelled cancelled'],
  ];
  for (const [target, data, expected] of rows) {
    assert.equal(await dropOnto(tab, target, data), expected, `${target} ${JSON.stringify(data)}`);
  }
  await tab.close();
});

test('outside the private origin the drop guard does nothing', async () => {
  const { tab } = await open(false);
  assert.equal(await dropOnto(tab, 'plainArea', { 'text/plain': 'x' }), 'taken taken taken');
  await tab.close();
});
