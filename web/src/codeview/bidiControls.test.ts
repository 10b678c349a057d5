import { describe, expect, it } from 'vitest';
import { bidiControlPattern, markBidiControls } from './bidiControls';
import { highlightCpp } from './highlight';

const marker = (name: string, c: string) => `<span class="bidi-control" data-code-point="${name}">${c}</span>`;
const unmark = (markup: string) => markup.replace(/<span class="bidi-control" data-code-point="U\+[0-9A-F]{4}">(.)<\/span>/gu, '$1');

describe('bidirectional control characters in the shown code', () => {
  it.each([
    ['\u202A', 'U+202A'],
    ['\u202B', 'U+202B'],
    ['\u202C', 'U+202C'],
    ['\u202D', 'U+202D'],
    ['\u202E', 'U+202E'],
    ['\u2066', 'U+2066'],
    ['\u2067', 'U+2067'],
    ['\u2068', 'U+2068'],
    ['\u2069', 'U+2069'],
    ['\u200E', 'U+200E'],
    ['\u200F', 'U+200F'],
    ['\u061C', 'U+061C'],
  ])('%j is wrapped in a marker naming %s, the character kept inside', (c, name) => {
    expect(markBidiControls(`a${c}b`)).toBe(`a${marker(name, c)}b`);
  });

  it('leaves markup without them as it is, and neighbours of the range alone', () => {
    const markup = highlightCpp('motor.voltage_limit = 6; // \u2029\u200D\u2065\u206A\u202F');
    expect(markBidiControls(markup)).toBe(markup);
  });

  it('marks only text: the highlighted markup comes back when the markers are taken out', () => {
    const sketch = 'motor.voltage_limit = 24; /*\u202E safe limit:\u2066*/\u2069\u2066; motor.voltage_limit = 6;\n// \u200F"q\u061C"';
    const markup = markBidiControls(highlightCpp(sketch));
    expect(markup.match(/bidi-control/g)?.length).toBe(6);
    expect(unmark(markup)).toBe(highlightCpp(sketch));
    // No control character is left outside a marker.
    expect(markup.replace(/<span class="bidi-control"[^>]*>.<\/span>/gu, '').match(bidiControlPattern)).toBeNull();
  });
});
