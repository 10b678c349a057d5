import { HEAD_SEPARATOR } from './cppGrammar';

// Where a text may be cut into pieces that the engine highlights one by one with the markup of
// one run over the whole text. A cut lies right after a line feed. Two conditions make it safe:
//
// 1. No mode is open there. That is read from the run over the piece before the cut: its mode
//    stack must be back at the root (see incrementalHighlight.ts).
// 2. No pattern that the engine tries before the cut reads past it. The line feed in front of
//    the cut already ends every word, comment end ($), keyword and look-behind the same way the
//    start of a text does, so only patterns that can take that line feed in and go on matter.
//    Every such pattern of the grammar is covered below by a rule; a rule's group spans the
//    line feeds after which no cut is made.
//
// A new pattern in the grammar that can match a line feed, or a look-ahead that can reach one,
// needs a rule here.
export interface CutRule {
  readonly name: string;
  // Global, with one group that ends the match. Every line feed inside that group bars the cut
  // after it.
  readonly spans: RegExp;
}

export const cppCutRules: readonly CutRule[] = [
  {
    // A backslash before the line end continues a line comment or a preprocessor line, and in
    // a string it takes the line feed as an escape. After the line feed the comment's "$" end
    // would be tried at the end of the piece, where it always matches.
    name: 'line continuation',
    spans: /\\(\n)/g,
  },
  {
    // The function head's begin runs over white space (line feeds too), "*" and "&" between its
    // type words and before its name, and a type word ends in a word character, in ">" of its
    // template arguments or in ")" of decltype(auto). The call's look-ahead, the template
    // container's begin and the class-name declaration also cross white space after a word.
    name: 'separator after a type word or name',
    spans: new RegExp(`[\\w>)]((?:(?!\\n)${HEAD_SEPARATOR})*\\n${HEAD_SEPARATOR}*)`, 'g'),
  },
  {
    // Template arguments of a type word or a call ("<" right after a word, up to the next angle
    // bracket) may hold anything but angle brackets, line feeds included.
    name: 'open template arguments',
    spans: /(?<=\w)<([^<>]*)/g,
  },
  {
    // A preprocessor line begins at "#", any white space, then its directive word.
    name: 'directive after a hash',
    spans: /#(\s+)/g,
  },
  {
    // A raw string's delimiter may hold line feeds, its end takes the longest delimiter it can
    // before it compares it with the begin's, and only its refused ends bring the engine's
    // loop guard into play, which counts over the whole text. A text that can hold one is
    // not cut at all.
    name: 'raw string anywhere',
    spans: /^(?=[\s\S]*R")([\s\S]*)/g,
  },
];

// The text cut after every line feed that no rule bars; the pieces join to the text.
export function cutPieces(text: string, rules: readonly CutRule[] = cppCutRules): string[] {
  const barred = new Set<number>();
  for (const rule of rules) {
    for (const match of text.matchAll(rule.spans)) {
      const span = match[1] ?? '';
      const start = match.index + match[0].length - span.length;
      for (let at = span.indexOf('\n'); at >= 0; at = span.indexOf('\n', at + 1)) barred.add(start + at);
    }
  }
  const pieces: string[] = [];
  let from = 0;
  for (let at = text.indexOf('\n'); at >= 0 && at < text.length - 1; at = text.indexOf('\n', at + 1)) {
    if (barred.has(at)) continue;
    pieces.push(text.slice(from, at + 1));
    from = at + 1;
  }
  pieces.push(text.slice(from));
  return pieces;
}
