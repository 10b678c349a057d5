import { describe, expect, it } from 'vitest';
import { docsBase } from '../src/shell/site';
import { usePage } from './fixture';
import { sections } from './form-view';

const { open } = usePage();

const blockOrder = ['intro', 'theme-toggle', 'import-export', 'status-summary', ...sections, 'code', 'feedback', 'donation', 'notices'];

// Section, title, documentation path ('' for a plain heading), link around the heading.
const titles: ReadonlyArray<readonly [string, string, string, boolean]> = [
  ['motor', 'What type of motor are you using?', '/motors_config', false],
  ['driver', 'What driver type do you want to use or what board are you using?', '/drivers_config', false],
  ['sensor', 'What angle / position sensor are you using?', '/sensors', false],
  ['current-sense', 'What type of current sensing are you using or what board are you using?', '/current_sense', false],
  ['motion-control', 'What type of motion controller do you want to use?', '/motion_control', false],
  ['torque-control', 'What type of torque controller do you want to use?', '/torque_control', false],
  ['foc-modulation', 'What type of FOC modulation do you want to use?', '/bldcmotor#step-51-pwm-modulation-type', true],
  ['monitoring', 'Select what you want to use:', '', false],
  ['code', 'Code', '', false],
];

describe('page composition', () => {
  it('shows every block in its order, as children of the page root', async () => {
    const page = await open();
    const order = await page.$$eval('#app > [data-block]', (nodes) => nodes.map((n) => n.getAttribute('data-block')));
    expect(order).toEqual(blockOrder);
    expect(await page.title()).toBe('Motoquill');
  });

  it.each(titles)('titles the %s card with its heading and documentation link', async (key, text, path, encloses) => {
    const page = await open();
    const card = page.locator(`[data-block="${key}"]`);
    expect(await card.getAttribute('class')).toBe('section-card');
    const heading = card.locator('h2.section-title');
    expect((await heading.innerText()).trim()).toBe(text);
    const link = card.locator(encloses ? ':scope > a' : 'h2.section-title > a');
    if (!path) {
      expect(await card.locator('a').count()).toBe(0);
      expect(await heading.locator('img').count()).toBe(0);
      return;
    }
    expect(await link.getAttribute('href')).toBe(docsBase + path);
    expect(await link.getAttribute('target')).toBe('_blank');
    expect(await link.getAttribute('rel')).toContain('noreferrer');
    if (encloses) expect(await link.locator('> h2.section-title').count()).toBe(1);
    const icon = heading.locator('img.paperclip');
    expect([await icon.getAttribute('src'), await icon.getAttribute('alt')]).toEqual(['images/paperclip.svg', 'link']);
  });
});

describe('served document', () => {
  it('already holds the page with the highlighted sketch, and the script takes it over in place', async () => {
    const page = await open({
      beforeLoad: (p) =>
        p.addInitScript(() => {
          const removed: string[] = [];
          (window as unknown as { removedBlocks: string[] }).removedBlocks = removed;
          new MutationObserver((records) => {
            for (const record of records)
              for (const node of Array.from(record.removedNodes))
                if (node instanceof Element && node.hasAttribute('data-block')) removed.push(node.getAttribute('data-block') ?? '');
          }).observe(document, { childList: true, subtree: true });
        }),
    });
    const served = await (await page.request.get(page.url())).text();
    expect(served).toContain('What type of motor are you using?');
    expect(served).toMatch(/<pre><code><span class="marq-meta">#<span class="marq-keyword">include<\/span> /);
    expect(served).toContain('title="Switch to dark mode"');
    expect(await page.evaluate(() => (window as unknown as { removedBlocks: string[] }).removedBlocks)).toEqual([]);
  });
});
