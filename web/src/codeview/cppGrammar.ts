import type { CallbackResponse, Language, LanguageFn, Mode } from 'highlight.js';
import {
  builtInWords,
  cppKeywordTable,
  directiveKeywordTable,
  docTagWords,
  keywordWords,
  literalWords,
  nonCallPrefixes,
  templateContainerWords,
  typeWords,
} from './cppWords';

export const cppLanguageName = 'cpp';
export const cppDisplayName = 'C++';
export const cppAliases = ['cc', 'c++', 'h++', 'hpp', 'hh', 'hxx', 'cxx'];

const IDENT = '[a-zA-Z]\\w*';
const QUALIFIER = '[a-zA-Z_]\\w*::';
const TEMPLATE_ARGS = '<[^<>]+>';
// What stands between the type words of a function head, and between its last one and the name.
export const HEAD_SEPARATOR = '[\\*&\\s]';
const optional = (re: string): string => `(?:${re})?`;

const FUNCTION_NAME = `${optional(QUALIFIER)}${IDENT}`;
const FUNCTION_NAME_AND_PAREN = `${FUNCTION_NAME}\\s*\\(`;

// The function head's begin, which the top level tries at nearly every position: one or more
// type words (decltype(auto), or an optional qualifier, a word and optional template
// arguments; never beginning with "struct"), each followed by any of "*", "&" and white space,
// then a name, optional white space and "(". Each qualifier is read after its word instead of
// tried before it, so that a word without "::" is scanned once, not twice. Only where the
// pattern matches counts, since the head gives its begin back.
const TYPE_WORD = `(?!struct)(?:decltype\\(auto\\)|[a-zA-Z_]\\w*(?:::[a-zA-Z_]\\w*)?${optional(TEMPLATE_ARGS)})`;
const HEAD_NAME = `(?:${IDENT}(?:::${IDENT})?|_\\w*::${IDENT})`;
export const functionHeadBegin = `(?:${TYPE_WORD}${HEAD_SEPARATOR}+)+${HEAD_NAME}\\s*\\(`;

// The engine looks up every match of a table's pattern. Matching only the table's own words,
// as whole runs of word characters, finds the same hits as looking up every run, with a
// fraction of the lookups.
const tableWords = [...new Set([...typeWords, ...keywordWords, ...literalWords, ...builtInWords])];
export const keywordTable = { ...cppKeywordTable, $pattern: new RegExp(`\\b(?:${tableWords.join('|')})\\b`) };

// A digit sequence: a first digit, then digits with single apostrophes between them. Spelt as
// runs of digits rather than as digits each with an optional apostrophe before it: both match
// the same texts and try their ends longest first, but WebKit's pattern engine scans runs
// several times faster, and the engine tries these at every digit of a long typed number.
const digits = (first: string, digit: string): string => `${first}${digit}*(?:'${digit}+)*`;
const DEC = digits('[0-9]', '[0-9]');
const HEX = digits('[0-9A-Fa-f]', '[0-9A-Fa-f]');

const EXPONENT = `[Ee][+-]?${DEC}`;
// A decimal literal's digits are read once for both forms that begin with them (a point, or
// an exponent alone): only the longest run can stand before either, so the matches are the same.
const FLOAT =
  `[+-]?(?:${DEC}(?:\\.(?:${DEC})?(?:${EXPONENT})?|${EXPONENT})|\\.${DEC}(?:${EXPONENT})?` +
  `|0[Xx](?:${HEX}(?:\\.(?:${HEX})?)?|\\.${HEX})[Pp][+-]?${DEC})` +
  '(?:[Ff](?:16|32|64|128)?|(BF|bf)16|[Ll]|)';
const INTEGER =
  `[+-]?\\b(?:0[Bb]${digits('[01]', '[01]')}|0[Xx]${HEX}|${digits('0', '[0-7]')}|${digits('[1-9]', '[0-9]')})` +
  '(?:[Uu](?:LL?|ll?)|[Uu][Zz]?|(?:LL?|ll?)[Uu]?|[Zz][Uu]|)';

const STRING_PREFIX = '(?:u8?|U|L)?';
const CHARACTER_ESCAPE = '\\\\(?:x[0-9A-Fa-f]{2}|u[0-9A-Fa-f]{4,8}|[0-7]{3}|\\S)';

// A compiler ends a line at a line feed, a carriage return or both together, and nowhere else.
// The engine's patterns run with the multiline flag, where "$" and "." also take U+2028 and
// U+2029 for line ends, so a line comment would end early on screen and show as code what the
// compiler reads as comment. Line ends are therefore spelt out: LINE_END before a line feed, a
// carriage return or the end of the text, and ON_THE_LINE for any character but those two.
const LINE_END = /(?=[\n\r])|(?![\s\S])/;
const ON_THE_LINE = '[^\\n\\r]';

// A backslash continues a line across the line end behind it, as a compiler splices the lines,
// also where blanks stand between them (GCC and Clang only warn about those).
const LINE_CONTINUATION = /\\[ \t\v\f]*(?:\r\n?|\n)/;
const lineContinuation: Mode = { begin: LINE_CONTINUATION, relevance: 0 };

const docTag: Mode = {
  scope: 'doctag',
  match: new RegExp(`(?:${docTagWords.join('|')}):`),
  relevance: 0,
};

const lineComment: Mode = {
  scope: 'comment',
  begin: '//',
  end: LINE_END,
  contains: [lineContinuation, docTag],
  relevance: 0,
};

const blockComment: Mode = {
  scope: 'comment',
  begin: '/\\*',
  end: '\\*/',
  contains: [docTag],
  relevance: 0,
};

type RawStringState = { rawDelimiter?: string | undefined };

const rawString: Mode = {
  begin: new RegExp(`${STRING_PREFIX}R"([^()\\\\ ]{0,16})\\(`),
  end: /\)([^()\\ ]{0,16})"/,
  'on:begin': (match, response) => {
    (response.data as RawStringState).rawDelimiter = match[1];
  },
  'on:end': (match: RegExpMatchArray, response: CallbackResponse) => {
    if ((response.data as RawStringState).rawDelimiter !== match[1]) response.ignoreMatch();
  },
};

const strings: Mode = {
  scope: 'string',
  variants: [
    {
      begin: `${STRING_PREFIX}"`,
      end: '"',
      illegal: '\\n',
      contains: [{ begin: '\\\\[\\s\\S]', relevance: 0 }],
    },
    { begin: `${STRING_PREFIX}'(?:${CHARACTER_ESCAPE}|${ON_THE_LINE})`, end: "'", illegal: ON_THE_LINE },
    rawString,
  ],
};

// The two number forms, for the test that holds them to their digit-by-digit spelling.
export const numberForms = { float: FLOAT, integer: INTEGER } as const;

const numbers: Mode = {
  scope: 'number',
  variants: [{ begin: FLOAT }, { begin: INTEGER }],
  relevance: 0,
};

const typeEndingInT: Mode = { scope: 'type', begin: '\\b[a-z\\d_]*_t\\b' };

const preprocessor: Mode = {
  scope: 'meta',
  begin: /#\s*[a-z]+\b/,
  end: LINE_END,
  keywords: directiveKeywordTable,
  contains: [lineContinuation, strings, { scope: 'string', begin: `<${ON_THE_LINE}*?>` }, lineComment, blockComment],
};

// Only the name is marked; the lookahead keeps the template arguments and "(" for the parent.
const call: Mode = {
  scope: 'built_in',
  begin: '\\b' + nonCallPrefixes.map((word) => `(?!${word})`).join('') + IDENT + `(?=(?:${TEMPLATE_ARGS}|)\\s*\\()`,
  relevance: 0,
};

const commonSet: Mode[] = [call, preprocessor, typeEndingInT, lineComment, blockComment, numbers, strings];

const parenGroup: Mode = {
  begin: /\(/,
  end: /\)/,
  keywords: keywordTable,
  contains: [...commonSet, 'self'],
  relevance: 0,
};

const expressionContainer: Mode = {
  keywords: keywordTable,
  variants: [
    { begin: /=/, end: /;/ },
    { begin: /\(/, end: /\)/ },
    { beginKeywords: 'new throw return else', end: /;/ },
  ],
  contains: [...commonSet, parenGroup],
  relevance: 0,
};

const paramsInner: Mode[] = [lineComment, blockComment, strings, numbers, typeEndingInT];

const params: Mode = {
  scope: 'params',
  begin: /\(/,
  end: /\)/,
  keywords: keywordTable,
  contains: [
    ...paramsInner,
    {
      begin: /\(/,
      end: /\)/,
      keywords: keywordTable,
      contains: ['self', ...paramsInner],
      relevance: 0,
    },
  ],
  relevance: 0,
};

// The head gives its begin back so that its parts are looked at one by one, and leaves out
// the "{", ";" or "=" that ends it.
const functionHead: Mode = {
  scope: 'function',
  begin: functionHeadBegin,
  returnBegin: true,
  end: /[{;=]/,
  excludeEnd: true,
  keywords: keywordTable,
  illegal: /[^\w\s\*&:<>.]/,
  contains: [
    { begin: 'decltype\\(auto\\)', keywords: keywordTable, relevance: 0 },
    {
      begin: FUNCTION_NAME_AND_PAREN,
      returnBegin: true,
      contains: [{ scope: 'title', begin: FUNCTION_NAME, relevance: 0 }],
      relevance: 0,
    },
    { begin: /::/, relevance: 0 },
    { begin: /:/, endsWithParent: true, contains: [strings, numbers] },
    { match: /,/, relevance: 0 },
    params,
    typeEndingInT,
    lineComment,
    blockComment,
    preprocessor,
  ],
};

const templateContainer: Mode = {
  begin: `\\b(?:${templateContainerWords.join('|')})\\s*<(?!<)`,
  end: '>',
  keywords: keywordTable,
  contains: ['self', typeEndingInT],
};

const qualifiedNamePrefix: Mode = { begin: `${IDENT}::`, keywords: keywordTable };

const classNameDeclaration: Mode = {
  match: [/\b(?:enum(?:\s+(?:class|struct))?|class|struct|union)/, /\s+/, /\w+/],
  scope: { 1: 'keyword', 3: 'title.class' },
};

// Every pattern here that can take a line feed in and go on has a cut rule in cppCuts.ts, which
// the incremental highlighter relies on; a new one needs a rule there too.
//
// The common set already holds the call and the preprocessor line, so the top level does not
// list them again: neither is ever ignored once matched, so a second copy could never win.
export const cppLanguage: LanguageFn = (): Language => ({
  name: cppDisplayName,
  aliases: cppAliases,
  keywords: keywordTable,
  illegal: '</',
  contains: [expressionContainer, functionHead, ...commonSet, templateContainer, qualifiedNamePrefix, classNameDeclaration],
});
