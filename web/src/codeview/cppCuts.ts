import { HEAD_SEPARATOR } from './cppGrammar';

// Where a text may be cut into pieces that the engine highlights one by one with the markup of
// one run over the whole text. A cut lies right after a line feed. Two conditions make it safe:
//
// 1. No mode is open there. That is read from the run over the piece before the cut: its mode
//    stack must be back at the root (see incrementalHighlight.ts).
// 2. No pattern that the engine tries before the cut reads past it. The line feed in front of
//    the cut already ends every word, comment end ($), keyword and look-behind the same way the
//    start of a text does, so only patterns that can take that line feed in and go on matter.
//    Every such pattern of the grammar is covered below by a rule that bars the cuts where
//    the pattern could do so.
//
// A new pattern in the grammar that can match a line feed, or a look-ahead that can reach one,
// needs a rule here.
export interface CutRule {
  readonly name: string;
  // Whether the rule is lifted at the end of a root line comment (see rootCommentLineEnd).
  readonly liftedByRootComment: boolean;
  // Starts on a text; the returned test is asked about every line feed of it, in order, and
  // tells whether the cut right after that line feed is barred.
  readonly start: (text: string) => (lineFeed: number) => boolean;
}

const whiteSpace = /\s/;
const separator = new RegExp(`^${HEAD_SEPARATOR}$`);
const endsTypeWordOrName = /[\w>)]/;
const wordCharacter = /\w/;

// Whether the last character before a line feed that `skipped` does not pass over satisfies
// `wanted`. Line feeds come in order, so a line of skipped characters only hands on the answer
// for the line feed before it, and each character is looked at about once.
function lastKeptCharacter(skipped: RegExp, wanted: (c: string) => boolean): CutRule['start'] {
  return (text) => {
    let previousLineFeed = -1;
    let previousAnswer = false;
    return (lineFeed) => {
      let at = lineFeed - 1;
      while (at > previousLineFeed && skipped.test(text[at] as string)) at--;
      const answer = at > previousLineFeed ? wanted(text[at] as string) : at >= 0 && previousAnswer;
      previousLineFeed = lineFeed;
      previousAnswer = answer;
      return answer;
    };
  };
}

export const cppCutRules: readonly CutRule[] = [
  {
    // A backslash before the line end continues a line comment or a preprocessor line, and in
    // a string it takes the line feed as an escape. After the line feed the comment's "$" end
    // would be tried at the end of the piece, where it always matches.
    name: 'line continuation',
    liftedByRootComment: false,
    start: (text) => (lineFeed) => text[lineFeed - 1] === '\\',
  },
  {
    // The function head's begin runs over white space (line feeds too), "*" and "&" between its
    // type words and before its name, and a type word ends in a word character, in ">" of its
    // template arguments or in ")" of decltype(auto). The call's look-ahead, the template
    // container's begin and the class-name declaration also cross white space after a word.
    name: 'separator after a type word or name',
    liftedByRootComment: true,
    start: lastKeptCharacter(separator, (c) => endsTypeWordOrName.test(c)),
  },
  {
    // Template arguments of a type word or a call ("<" right after a word, up to the next angle
    // bracket) may hold anything but angle brackets, line feeds included.
    name: 'open template arguments',
    liftedByRootComment: true,
    start: (text) => {
      let nextOpen = text.indexOf('<');
      let nextClose = text.indexOf('>');
      let lastAngle = -1;
      return (lineFeed) => {
        while (nextOpen >= 0 && nextOpen < lineFeed) {
          lastAngle = Math.max(lastAngle, nextOpen);
          nextOpen = text.indexOf('<', nextOpen + 1);
        }
        while (nextClose >= 0 && nextClose < lineFeed) {
          lastAngle = Math.max(lastAngle, nextClose);
          nextClose = text.indexOf('>', nextClose + 1);
        }
        return lastAngle > 0 && text[lastAngle] === '<' && wordCharacter.test(text[lastAngle - 1] as string);
      };
    },
  },
  {
    // A preprocessor line begins at "#", any white space, then its directive word.
    name: 'directive after a hash',
    liftedByRootComment: true,
    start: lastKeptCharacter(whiteSpace, (c) => c === '#'),
  },
  {
    // A raw string's delimiter may hold line feeds, its end takes the longest delimiter it can
    // before it compares it with the begin's, and only its refused ends bring the engine's
    // loop guard into play, which counts over the whole text. A text that can hold one is
    // not cut at all.
    name: 'raw string anywhere',
    liftedByRootComment: false,
    start: (text) => {
      const anywhere = text.includes('R"');
      return () => anywhere;
    },
  },
];

// A line that a piece starts with, at the root, and that is blanks, "//" and the rest of the
// line: no root pattern begins at a blank, so the line comment's begin is the first match,
// and its "$" end comes right before the line feed, as no other line terminator is in the
// line. No root pattern sees the line's text, so the rules that ask what the text before the
// line feed could continue are lifted at its end; the line-continuation rule still applies.
// Gives where the next line starts, or -1.
const rootCommentLine = /[^\S\n\r\u2028\u2029]*\/\/[^\n\r\u2028\u2029]*\n/y;

export function rootCommentLineEnd(text: string, lineStart: number): number {
  rootCommentLine.lastIndex = lineStart;
  return rootCommentLine.test(text) ? rootCommentLine.lastIndex : -1;
}

// Where the pieces of a text may start: 0 and right after every line feed that no rule bars
// (`always`); and the starts after line feeds that only rules lifted by a root line comment
// bar (`afterRootComment`), usable where that line comment begins a piece.
export interface CutPoints {
  readonly always: number[];
  readonly afterRootComment: ReadonlySet<number>;
}

export function cutPoints(text: string, rules: readonly CutRule[] = cppCutRules): CutPoints {
  const tests = rules.map((rule) => ({ bars: rule.start(text), lifted: rule.liftedByRootComment }));
  const always = [0];
  const afterRootComment = new Set<number>();
  const last = text.length - 1;
  for (let lineFeed = text.indexOf('\n'); lineFeed >= 0 && lineFeed < last; lineFeed = text.indexOf('\n', lineFeed + 1)) {
    let barred = false;
    let liftable = true;
    // Every test hears every line feed, since some carry what they saw to the next.
    for (const test of tests) {
      if (test.bars(lineFeed)) {
        barred = true;
        liftable &&= test.lifted;
      }
    }
    if (!barred) always.push(lineFeed + 1);
    else if (liftable) afterRootComment.add(lineFeed + 1);
  }
  return { always, afterRootComment };
}

// The text cut at the points that need no root line comment; the pieces join to the text.
export function cutPieces(text: string, rules: readonly CutRule[] = cppCutRules): string[] {
  const points = cutPoints(text, rules).always;
  return points.map((start, i) => text.slice(start, points[i + 1] ?? text.length));
}
