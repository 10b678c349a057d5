import { describe, expect, it } from 'vitest';
import { markBidiControls } from './bidiControls';
import { highlightCpp } from './highlight';
import { createIncrementalHighlighter } from './incrementalHighlight';
import { invisibleCharacterPattern, invisibleCharacters } from './invisibleCharacters';
import { markCharacters, markedNames } from './markedCharacters';
import { markEveryKind } from './markedKinds';
import { createPanelHighlighter } from './panelMarkup';
import { numbers, pick, pieces } from './sketchTexts.testutil';
import { tokenTree } from './tokenTree.testutil';

const marker = (name: string, c: string) => `<span class="invisible-character" data-code-point="${name}">${c}</span>`;

// The characters that a compiler reads on past although a browser may break the shown line there.
const lineBreakingCharacters = [
  ['U+2028', '\u2028'],
  ['U+2029', '\u2029'],
  ['U+0085', '\u0085'],
];

describe('invisible characters in the shown code', () => {
  it.each([
    ['\v', 'U+000B'],
    ['\f', 'U+000C'],
    ['\u0085', 'U+0085'],
    ['\u00AD', 'U+00AD'],
    ['\u180E', 'U+180E'],
    ['\u200B', 'U+200B'],
    ['\u200C', 'U+200C'],
    ['\u200D', 'U+200D'],
    ['\u2028', 'U+2028'],
    ['\u2029', 'U+2029'],
    ['\u2060', 'U+2060'],
    ['\u2064', 'U+2064'],
    ['\uFE00', 'U+FE00'],
    ['\uFE0F', 'U+FE0F'],
    ['\uFEFF', 'U+FEFF'],
    ['\u{E0001}', 'U+E0001'],
    ['\u{E0041}', 'U+E0041'],
    ['\u{E007F}', 'U+E007F'],
    ['\u{E0100}', 'U+E0100'],
    ['\u{E01EF}', 'U+E01EF'],
  ])('%#: a marker naming %s holds the character', (c, name) => {
    expect(markCharacters(invisibleCharacters, `a${c}b`)).toBe(`a${marker(name, c)}b`);
    expect(markedNames(invisibleCharacters, `x${c}y${c}`)).toEqual([name, name]);
  });

  it('leaves the neighbours of its ranges and ordinary white space alone', () => {
    const text = 'a \t\n\r\u00A0\u00AC\u00AE\u1680\u180D\u180F\u200A\u2027\u202F\u205F\u2065\uFDFF\uFE10\uFEFE\u{E0080}\u{E00FF}\u{E01F0}b';
    expect(markCharacters(invisibleCharacters, text)).toBe(text);
  });

  it('shares no character with the bidirectional controls, so the order of marking does not matter', () => {
    const text = '\u202E\u2028\u200F\u200B\u2066\uFE0F\u061C';
    expect(markCharacters(invisibleCharacters, markBidiControls(text))).toBe(markBidiControls(markCharacters(invisibleCharacters, text)));
    expect(markEveryKind(text).match(/<span/g)?.length).toBe(7);
    invisibleCharacterPattern.lastIndex = 0;
    expect(Array.from(text).filter((c) => invisibleCharacterPattern.test(c) && markBidiControls(c) !== c)).toEqual([]);
  });
});

// A compiler ends a line only at a line feed or a carriage return: a line comment or a
// preprocessor line goes on past U+2028, U+2029 and U+0085, and so must its span.
describe('line ends', () => {
  it.each(lineBreakingCharacters)('%s does not end a line comment: the code after it stays comment', (_name, c) => {
    const text = `motor.voltage_limit = 24; // limited below${c}motor.voltage_limit = 6;\nint x;`;
    expect(tokenTree(highlightCpp(text))).toBe(
      `motor.voltage_limit = «number:24»; «comment:// limited below${c}motor.voltage_limit = 6;»\n«type:int» x;`,
    );
  });

  it.each(lineBreakingCharacters)('%s does not end a preprocessor line, nor the header name in it', (_name, c) => {
    expect(tokenTree(highlightCpp(`#include <a${c}b> // x${c}f(1)\nf(2);`))).toBe(
      `«meta:#«keyword:include» «string:<a${c}b>» «comment:// x${c}f(1)»»\n«built_in:f»(«number:2»);`,
    );
  });

  it.each(lineBreakingCharacters)('%s is one character of a character literal', (_name, c) => {
    expect(tokenTree(highlightCpp(`char c = '${c}';`))).toBe(`«type:char» c = «string:'${c}'»;`);
  });

  it('a carriage return still ends a line comment, as it ends the line for the compiler', () => {
    expect(tokenTree(highlightCpp('// a\rf(1);'))).toBe('«comment:// a»\r«built_in:f»(«number:1»);');
  });
});

describe('panel markup with marked characters', () => {
  // The panel marks each run's markup; that must equal marking the markup of one whole run,
  // for edits that put these characters next to line ends, comments and directives.
  it('equals the marked markup of a whole run through an editing session', () => {
    const next = numbers(23);
    const marked = ['\u2028', '\u2029', '\u0085', '\v', '\f', '\u200B', '\u00AD', '\uFEFF', '\u{E0041}', '\uFE0F', '\u202E', '\u2066'];
    const around = [...pieces, '//', '#include <a', '#define X ', '\n', '\\\n', ' // c'];
    const highlight = createPanelHighlighter();
    const differing: string[] = [];
    let text = '#include <SimpleFOC.h>\n\nBLDCMotor motor = BLDCMotor(7);\n\nvoid setup() {\n    motor.init();\n}\n';
    for (let i = 0; i < 3000; i++) {
      const at = Math.floor(next() * (text.length + 1));
      const insert = next() < 0.5 ? pick(next, marked) : pick(next, around);
      text = next() < 0.15 ? text.slice(0, at) + text.slice(at + 4) : text.slice(0, at) + insert + text.slice(at);
      if (highlight(text) !== markEveryKind(highlightCpp(text))) differing.push(text);
    }
    expect(differing.slice(0, 3)).toEqual([]);
    expect(createIncrementalHighlighter()(text)).toBe(highlightCpp(text));
  });
});
