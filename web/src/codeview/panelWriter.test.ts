import { describe, expect, it } from 'vitest';
import { highlightCpp } from './highlight';
import { lineChunks } from './panelWriter';

// Each chunk must parse into whole nodes on its own: its span tags balance, and it ends after
// a line feed outside every span (the last one may end without one).
function balanced(chunk: string): boolean {
  let depth = 0;
  for (const tag of chunk.matchAll(/<(\/?)span\b/g)) {
    depth += tag[1] ? -1 : 1;
    if (depth < 0) return false;
  }
  return depth === 0;
}

describe('lineChunks', () => {
  it.each([
    ['plain lines', 'a\nb\n', ['a\n', 'b\n']],
    ['a last line without a line feed', 'a\nb', ['a\n', 'b']],
    [
      'a span across lines stays in one chunk',
      'x <span class="c">/* a\nb */</span>\ny\n',
      ['x <span class="c">/* a\nb */</span>\n', 'y\n'],
    ],
    ['nested spans', '<span class="a"><span class="b">q</span>\n</span>\nz', ['<span class="a"><span class="b">q</span>\n</span>\n', 'z']],
    ['empty lines', '\n\na', ['\n', '\n', 'a']],
    ['nothing', '', []],
  ])('%s', (_, markup, chunks) => {
    expect(lineChunks(markup)).toEqual(chunks);
  });

  it('cuts a highlighted sketch into balanced chunks that make it up again', () => {
    const sketch = [
      '#include <SimpleFOC.h>',
      '/* a comment',
      '   over lines */',
      'const char* s = "a\\',
      'b";',
      'BLDCMotor motor = BLDCMotor(7); // seven',
      'void loop() { motor.loopFOC(); }',
    ].join('\n');
    const markup = highlightCpp(sketch);
    const chunks = lineChunks(markup);
    expect(chunks.join('')).toBe(markup);
    expect(chunks.every(balanced)).toBe(true);
    expect(chunks.length).toBeGreaterThan(3);
  });
});
