import { beforeAll, describe, expect, it, vi } from 'vitest';
import hljs from 'highlight.js/lib/core';
import type { Language, LanguageFn, Mode } from 'highlight.js';
import { loadCoreForTests } from '../settings/coreForTests.testutil';
import { functionHeadBegin, keywordTable } from './cppGrammar';
import { cppKeywordTable } from './cppWords';
import { highlightCpp } from './highlight';
import { MarkupEmitter } from './markupEmitter';
import { editedTexts, generatedSketches, headShapedText, madeUpText, numbers } from './sketchTexts.testutil';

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
