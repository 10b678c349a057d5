import { beforeAll, describe, expect, it, vi } from 'vitest';
import hljs from 'highlight.js/lib/core';
import type { Language, LanguageFn, Mode } from 'highlight.js';
import { loadCoreForTests } from '../settings/coreForTests.testutil';
import type { Core } from '../settings/core';
import { functionHeadBegin, keywordTable } from './cppGrammar';
import { cppKeywordTable } from './cppWords';
import { highlightCpp } from './highlight';
import { MarkupEmitter } from './markupEmitter';

// The highlighter runs faster forms of a few parts of the grammar and of the engine's output
// than the plain ones they stand for. Each fast form is checked here against its plain form,
// and the whole markup against a highlighter built from the plain forms only, for every kind
// of sketch the generator writes and for edited and made-up texts.

// The function head's begin as first written: type words each with an optional qualifier in
// front, then an optionally qualified name and "(".
const plainHeadBegin =
  '(?:(?!struct)(?:decltype\\(auto\\)|(?:[a-zA-Z_]\\w*::)?[a-zA-Z_]\\w*(?:<[^<>]+>)?)[\\*&\\s]+)+' +
  '(?:[a-zA-Z_]\\w*::)?[a-zA-Z]\\w*\\s*\\(';

const plainEscape = (text: string): string =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#x27;');

// A fresh copy of the grammar module, so its modes are not the ones the page's engine has
// compiled, turned back into the plain forms: the head's first pattern, every run of word
// characters looked up, and the call and preprocessor line listed again at the top level.
async function plainHighlighter(): Promise<(text: string) => string> {
  vi.resetModules();
  const fresh = await import('./cppGrammar');
  delete (fresh.keywordTable as { $pattern?: RegExp }).$pattern;
  const plain: LanguageFn = (engine) => {
    const language = fresh.cppLanguage(engine) as Language & { contains: Mode[] };
    const find = (scope: string): Mode => {
      const mode = language.contains.find((m) => m.scope === scope);
      if (!mode) throw new Error(`no ${scope} mode at the top level`);
      return mode;
    };
    const head = find('function');
    head.begin = plainHeadBegin;
    const contains = [...language.contains];
    contains.splice(contains.indexOf(head) + 1, 0, find('built_in'));
    contains.splice(contains.indexOf(find('string')) + 1, 0, find('meta'));
    return { ...language, contains };
  };
  const engine = hljs.newInstance();
  engine.configure({ classPrefix: 'marq-' });
  engine.registerLanguage('cpp', plain);
  return (text) => {
    try {
      const result = engine.highlight(text, { language: 'cpp', ignoreIllegals: false });
      return result.illegal || result.errorRaised ? plainEscape(text) : result.value;
    } catch {
      return plainEscape(text);
    }
  };
}

// The values the form offers for each choice field; null clears the ones that may be empty.
const choiceValues: Record<string, readonly (string | null)[]> = {
  motorType: ['bldc', 'stepper', 'hybrid', null],
  driverBoard: ['other', 'simplefocshield', 'simplefocmini', 'bg431besc1', 'l298n'],
  pwmDriverType: ['3pwm', '6pwm', '2pwm4', '2pwm2', '4pwm', null],
  sensorType: ['nones', 'encoder', 'halleffect', 'spi', 'i2c', 'analog', 'pwm', null],
  spiSensorType: ['other', 'as5147', 'ma730'],
  i2cSensorType: ['other', 'as5600', 'as5048'],
  pwmSensorMode: ['blocking', 'interrupting'],
  currentBoard: ['other', 'simplefocshield', 'bg431besc1'],
  currentSenseType: ['nonec', 'inline', 'lowside', null],
  // prettier-ignore
  motionController: [
    'torquecontrol', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol',
    'velocityopenloopcontrol', 'angleopenloopcontrol', null,
  ],
  torqueController: ['voltage', 'estimatedcurrent', 'dccurrent', 'foccurrent', null],
  focModulation: ['sinepwm', 'trapezoid120', 'trapezoid150', 'spacevectorpwm', null],
};

// Typical field values first, then texts that the sketch copies verbatim and that meet every
// part of the grammar.
const usualTexts = ['7', '12', '0.5', '-1.5e3', 'A0', 'PA8', "1'000", '0x1F', 'Direction::CW', '_PB3', '20', ''];
// prettier-ignore
const oddTexts = [
  'x<y', 'a&b', '"', "'", '\\', '//c', '/*', '*/', '#define', 'int f(', '(', ')', '{', ';', '=',
  'std::vector<int>', 'R"(', 'u8"s"', ' ', '\t', 'TODO:', 'return', 'uint8_t', 'true', 'é', '</',
  '<b>', 'struct S s(', 'decltype(auto) f(', 'a::b c(',
];

// Pieces for edits and made-up texts: words, qualifiers, brackets and literal starts.
// prettier-ignore
const pieces = [
  'struct', 'structure', 'decltype(auto)', 'decltype', '::', '<', '>', '<int>', '(', ')', '{', '}', ';', '=', '*',
  '&', ' ', '\n', '\t', 'int', 'void', 'f', 'a1', '_x', '9', 'x', '"', "'", '//', '/*', '*/', '#', 'vector', 'map',
  'if', 'for', 'forward', 'while', 'switch', 'return', 'new', 'else', 'class', 'enum', 'uint8_t', ':', ',', '.',
  '\\', 'R"(', ')"', 'TODO:', 'std', 'Foo', '0x1F', '1.5e3f', '-2', '<<', '</', 'template', 'operator', 'const',
  'static', 'and_eq', 'NULL', '_Pragma',
];

// A fixed sequence of pseudo-random numbers in [0, 1), so every run checks the same texts.
function numbers(seed: number): () => number {
  let state = seed >>> 0;
  return () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32;
}

function pick<T>(next: () => number, from: readonly T[]): T {
  return from[Math.floor(next() * from.length)] as T;
}

function madeUpText(next: () => number, maxPieces: number): string {
  let text = '';
  const count = 1 + Math.floor(next() * maxPieces);
  for (let i = 0; i < count; i++) text += pick(next, pieces);
  return text;
}

// Texts shaped like the start of a declaration, to meet every branch of the head's pattern:
// words with and without qualifiers and template arguments, words the pattern refuses,
// separators, then a name and "(" or something else.
// prettier-ignore
const headWords = [
  'int', 'Foo', 'x1', '_x', '__', '9a', 'a9', 'struct', 'structure', 'xstruct', 'decltype', 'decltype(auto)',
  'decltype(auto', 'a::b', '_a::b', 'a::_b', '_a::_b', 'a::b::c', '::a', 'a::', 'std::vector<int>', 'T<a b>',
  'T<a<b>>', 'T<>', 'T<\n>', 'é', 'A_1',
];
const headSeparators = [' ', '  ', '*', '&', '* ', ' & ', '\n', '\t', '', ':', '.', ','];
const headEnds = ['(', ' (', '\n(', '', ')', ';', '{', '<', '::('];

function headShapedText(next: () => number): string {
  let text = next() < 0.3 ? pick(next, pieces) : '';
  const words = 1 + Math.floor(next() * 4);
  for (let i = 0; i < words; i++) text += pick(next, headWords) + pick(next, headSeparators);
  return text + pick(next, headWords) + pick(next, headEnds);
}

function generatedSketches(core: Core, records: number): string[] {
  const next = numbers(1);
  const sketches = new Set<string>();
  for (let i = 0; i < records; i++) {
    const record: Record<string, unknown> = {};
    for (const field of core.schema()) {
      const choices = choiceValues[field.name];
      if (choices) record[field.name] = pick(next, choices);
      else if (field.kind === 'boolean') record[field.name] = next() < 0.5;
      else if (next() < 0.5) record[field.name] = next() < 0.7 ? pick(next, usualTexts) : pick(next, oddTexts) + pick(next, usualTexts);
    }
    expect(core.importText(JSON.stringify(record)).status).toBe('imported');
    sketches.add(core.generate());
  }
  return [...sketches];
}

function editedTexts(sketches: readonly string[]): string[] {
  const next = numbers(2);
  return sketches.map((sketch) => {
    let text = sketch;
    for (let i = 0; i < 5; i++) {
      const at = Math.floor(next() * text.length);
      text = text.slice(0, at) + pick(next, pieces) + text.slice(at);
    }
    return text;
  });
}

describe('fast forms of the highlighter', () => {
  let sketches: string[];
  let plain: (text: string) => string;

  beforeAll(async () => {
    sketches = generatedSketches(await loadCoreForTests(), 250);
    plain = await plainHighlighter();
  });

  // prettier-ignore
  it.each([
    ['sketches the generator writes', () => sketches],
    ['sketches with pieces inserted', () => editedTexts(sketches)],
    ['each line of a sketch alone', () => sketches.slice(0, 40).flatMap((s) => s.split('\n'))],
    ['made-up texts', () => Array.from({ length: 4000 }, ((next) => () => madeUpText(next, 14))(numbers(3)))],
    ['texts shaped like declarations', () => Array.from({ length: 4000 }, ((next) => () => headShapedText(next))(numbers(6)))],
  ])('give the markup of the plain forms: %s', (_name, texts) => {
    const differing = texts().filter((text) => highlightCpp(text) !== plain(text));
    expect(differing.slice(0, 3)).toEqual([]);
  });

  it('include sketches that fall back to plain text, and ones that do not', () => {
    const spans = sketches.map((s) => highlightCpp(s).includes('<span'));
    expect(spans).toContain(true);
    expect(spans).toContain(false);
  });

  it('begin a function head at exactly the positions the plain pattern does', () => {
    const fast = new RegExp(functionHeadBegin, 'my');
    const slow = new RegExp(plainHeadBegin, 'my');
    const next = numbers(4);
    const differing: string[] = [];
    let heads = 0;
    for (let i = 0; i < 20000; i++) {
      const text = i % 2 ? madeUpText(next, 10) : headShapedText(next);
      for (let at = 0; at <= text.length; at++) {
        fast.lastIndex = slow.lastIndex = at;
        const expected = slow.test(text);
        if (expected) heads++;
        if (fast.test(text) !== expected) differing.push(`${at} in ${JSON.stringify(text)}`);
      }
    }
    expect(differing.slice(0, 3)).toEqual([]);
    expect(heads).toBeGreaterThan(0);
  });

  it('find the same keywords as looking up every run of word characters', () => {
    const words = new Set<string>(Object.values(cppKeywordTable).flat());
    const pattern = new RegExp(keywordTable.$pattern.source, 'g');
    const next = numbers(5);
    const texts = [...sketches.slice(0, 20), ...Array.from({ length: 5000 }, () => madeUpText(next, 10))];
    const found = (text: string, matches: Iterable<RegExpMatchArray>) =>
      [...matches].filter((m) => words.has(m[0])).map((m) => `${m.index}:${m[0]}`);
    const differing = texts.filter((text) => found(text, text.matchAll(/\w+/g)).join() !== found(text, text.matchAll(pattern)).join());
    expect(differing.slice(0, 3)).toEqual([]);
  });
});

describe('markup emitter', () => {
  // A grammar using what the C++ grammar does not: a dotted scope, a sub-language, a mode
  // whose scope closes nothing, and modes left open at the end of the text.
  const inner: LanguageFn = () => ({ contains: [{ scope: 'number', match: /\d+/ }] });
  const outer: LanguageFn = () => ({
    keywords: { keyword: ['if'], 'title.class': ['Foo'] },
    contains: [
      { begin: /\[/, end: /\]/, subLanguage: 'inner' },
      { scope: 'meta.prompt.deep', begin: /\$/, end: /;/, contains: [{ scope: 'string', begin: /'/, end: /'/ }] },
      { scope: 'comment', begin: /#/, end: /$/ },
    ],
  });
  const highlighters = [{}, { __emitter: MarkupEmitter }].map((options) => {
    const engine = hljs.newInstance();
    engine.configure({ classPrefix: 'x-', ...options });
    engine.registerLanguage('inner', inner);
    engine.registerLanguage('outer', outer);
    return (text: string) => engine.highlight(text, { language: 'outer', ignoreIllegals: true }).value;
  });

  // prettier-ignore
  it.each([
    'if Foo <b> & "q"',
    '[12 a] if',
    '$ if \'in Foo\'; rest',
    "$ 'never closed",
    '# comment to the end\nif',
    '',
  ])('writes what the engine\'s own emitter writes: %j', (text) => {
    const [own, ours] = highlighters.map((highlight) => highlight(text));
    expect(ours).toBe(own);
  });
});
