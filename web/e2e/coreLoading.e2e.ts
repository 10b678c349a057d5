import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { createPanelHighlighter } from '../src/codeview/panelMarkup';
import { highlightCpp } from '../src/codeview/highlight';
import { loadCoreForTests } from '../src/settings/coreForTests.testutil';
import { freshCoreAnswers, startStateElementId, type StartState } from '../src/settings/startState';
import { click, typeInto } from './form-view';
import { defaultSketch, usePage } from './fixture';

const { open } = usePage();

describe('loading the core', () => {
  it('compiles the core from the head of the document, and the page uses that module', async () => {
    const page = await open({
      beforeLoad: (p) =>
        p.addInitScript(() => {
          const instantiate = WebAssembly.instantiate.bind(WebAssembly);
          const seen: string[] = [];
          (window as unknown as { instantiated: string[] }).instantiated = seen;
          WebAssembly.instantiate = ((source: unknown, imports?: WebAssembly.Imports) => {
            seen.push(source instanceof WebAssembly.Module ? 'module' : 'bytes');
            return instantiate(source as WebAssembly.Module, imports);
          }) as typeof WebAssembly.instantiate;
        }),
    });
    expect(await page.locator('#code').innerText()).toBe(defaultSketch);
    const early = await page.evaluate(async () => {
      const compiled = await (window as unknown as { __motoquillCore?: Promise<unknown> }).__motoquillCore;
      return compiled instanceof WebAssembly.Module;
    });
    expect(early).toBe(true);
    expect(await page.evaluate(() => (window as unknown as { instantiated: string[] }).instantiated)).toEqual(['module']);
  });

  it('still starts when the host serves the wasm file with another content type', async () => {
    const page = await open({
      beforeLoad: (p) =>
        p.route('**/*.wasm', async (route) => {
          const response = await route.fetch();
          await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'application/octet-stream' } });
        }),
    });
    expect(await page.locator('#code').innerText()).toBe(defaultSketch);
  });
});

// The index document as served, with its start state changed by `change`.
function serveStartState(change: (state: StartState) => StartState): (page: Page) => Promise<unknown> {
  return (page) =>
    page.route(/\/$/, async (route) => {
      const response = await route.fetch();
      const html = await response.text();
      const block = new RegExp(`(<script type="application/json" id="${startStateElementId}">)(.*?)(</script>)`, 's');
      const state = JSON.parse(block.exec(html)?.[2] ?? 'null') as StartState;
      const changed = JSON.stringify(change(state)).replace(/</g, '\\u003c');
      await route.fulfill({ response, body: html.replace(block, (_all, open: string, _json, close: string) => open + changed + close) });
    });
}

describe('starting from the answers recorded in the index document', () => {
  it('records what a fresh core answers and the markup the code panel makes of its sketch', async () => {
    const page = await open();
    const state = await page.evaluate((id) => JSON.parse(document.getElementById(id)?.textContent ?? 'null'), startStateElementId);
    const fresh = freshCoreAnswers(await loadCoreForTests());
    expect(state).toEqual({
      ...fresh,
      coreFile: expect.stringMatching(/^\/assets\/.*\.wasm$/),
      markup: createPanelHighlighter()(fresh.sketch),
    });
    expect(await page.locator('#code code').innerHTML()).toBe(state.markup);
  });

  it("shows the recorded markup at start, and the highlighter's from the first change on", async () => {
    const page = await open({
      beforeLoad: serveStartState((state) => ({ ...state, markup: '<span class="marq-comment">recorded</span>' })),
    });
    expect(await page.locator('#code code').innerHTML()).toBe('<span class="marq-comment">recorded</span>');
    await click(page, 'bldc');
    await typeInto(page, 'polepairs', '7');
    const sketch = await page.locator('#code code').textContent();
    expect(sketch).toContain('BLDCMotor(7)');
    expect(await page.locator('#code code').innerHTML()).toBe(highlightCpp(sketch ?? ''));
  });

  it('asks the core when the recorded answers belong to another core file', async () => {
    const page = await open({
      beforeLoad: serveStartState((state) => ({ ...state, coreFile: '/assets/another-core.wasm', sketch: 'recorded', markup: 'recorded' })),
    });
    expect(await page.locator('#code code').innerHTML()).toBe(highlightCpp(defaultSketch));
  });
});
