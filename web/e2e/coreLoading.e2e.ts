import { describe, expect, it } from 'vitest';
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
