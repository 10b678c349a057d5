import { HEAD_SEPARATOR } from './cppGrammar';

// Where a text may be cut into pieces that the engine highlights one by one with the markup of
// one run over the whole text. A cut lies right after a line feed. Two conditions make it safe:
//
// 1. No mode is open there. That is read from the run over the piece before the cut: its mode
//    stack must be back at the root (see incrementalHighlight.ts).
// 2. No pattern that the engine tries before the cut reads past it. The line feed in front of
//    the cut already ends every word, line comment, preprocessor line, keyword and look-behind
//    the same way the start of a text does, so only patterns that can take that line feed in
//    and go on matter.
//    Every such pattern of the grammar is covered below by a rule that bars the cuts where
//    the pattern could do so.
//
// A rule reads the text line by line and looks back only: whether it bars the cut after a line
// depends on that line and on whether it barred the cut after the line before, nothing else.
// A cut is made only where no rule bars it, so scanning can start afresh at any cut.
//
// A new pattern in the grammar that can match a line feed, or a look-ahead that can reach one,
// needs a rule here.
export interface CutRule {
  readonly name: string;
  // Whether the cut after the line feed at `lineFeed`, which ends the line from `lineStart`,
  // is barred; `barredBefore` is this rule's answer for the line feed before (false for the
  // first line).
  readonly bars: (text: string, lineStart: number, lineFeed: number, barredBefore: boolean) => boolean;
  // Whether the text may not be cut anywhere.
  readonly barsEverywhere?: (text: string) => boolean;
}

const whiteSpace = /\s/;
const separator = new RegExp(`^${HEAD_SEPARATOR}$`);
const endsTypeWordOrName = /[\w>)]/;
const wordCharacter = /\w/;
const continuationBlank = /[ \t\v\f]/;

// Whether the last character of the line that `skipped` does not pass over satisfies `wanted`;
// a line of skipped characters only hands on the answer for the line before it.
function lastKeptCharacter(skipped: RegExp, wanted: (c: string) => boolean): CutRule['bars'] {
  return (text, lineStart, lineFeed, barredBefore) => {
    let at = lineFeed - 1;
    while (at >= lineStart && skipped.test(text[at] as string)) at--;
    return at >= lineStart ? wanted(text[at] as string) : barredBefore;
  };
}

const typeWordOrNameLast = lastKeptCharacter(separator, (c) => endsTypeWordOrName.test(c));

// Whether the line is one line comment: "//" after blanks at its start, and no carriage return
// in it, which would end the comment before the line does.
function isCommentLine(text: string, lineStart: number, lineFeed: number): boolean {
  let at = lineStart;
  while (at < lineFeed && (text[at] === ' ' || text[at] === '\t')) at++;
  if (!text.startsWith('//', at)) return false;
  for (; at < lineFeed; at++) if (text[at] === '\r') return false;
  return true;
}

export const cppCutRules: readonly CutRule[] = [
  {
    // A backslash before the line end (blanks and a carriage return may stand between them)
    // continues a line comment or a preprocessor line, and directly before it, in a string, it
    // takes the line feed as an escape. After the line feed the comment's end would be tried at
    // the end of the piece, where it always matches.
    name: 'line continuation',
    bars: (text, lineStart, lineFeed) => {
      let at = lineFeed - 1;
      if (text[at] === '\r') at--;
      while (at >= lineStart && continuationBlank.test(text[at] as string)) at--;
      return text[at] === '\\';
    },
  },
  {
    // The function head's begin runs over white space (line feeds too), "*" and "&" between its
    // type words and before its name, and a type word ends in a word character, in ">" of its
    // template arguments or in ")" of decltype(auto). The call's look-ahead, the template
    // container's begin and the class-name declaration also cross white space after a word.
    // A line comment from the line's start to its end takes what it ends in out of their reach
    // (the sketch's comment lines often end in ")"), and none of them runs on into its "//".
    name: 'separator after a type word or name',
    bars: (text, lineStart, lineFeed, barredBefore) =>
      !isCommentLine(text, lineStart, lineFeed) && typeWordOrNameLast(text, lineStart, lineFeed, barredBefore),
  },
  {
    // Template arguments of a type word or a call ("<" right after a word, up to the next angle
    // bracket) may hold anything but angle brackets, line feeds included. The last angle
    // bracket before the line feed decides; a line without one hands on the answer before it.
    name: 'open template arguments',
    bars: (text, lineStart, lineFeed, barredBefore) => {
      for (let at = lineFeed - 1; at >= lineStart; at--) {
        const c = text[at];
        if (c === '<') return at > 0 && wordCharacter.test(text[at - 1] as string);
        if (c === '>') return false;
      }
      return barredBefore;
    },
  },
  {
    // A preprocessor line begins at "#", any white space, then its directive word.
    name: 'directive after a hash',
    bars: lastKeptCharacter(whiteSpace, (c) => c === '#'),
  },
  {
    // A raw string's delimiter may hold line feeds, its end takes the longest delimiter it can
    // before it compares it with the begin's, and only its refused ends bring the engine's
    // loop guard into play, which counts over the whole text. A text that can hold one is
    // not cut at all.
    name: 'raw string anywhere',
    bars: () => false,
    barsEverywhere: (text) => text.includes('R"'),
  },
];

// Whether a rule bars every cut of the text; the scanner below reads lines only, so its
// callers ask this first.
export function cutNowhere(text: string, rules: readonly CutRule[]): boolean {
  return rules.some((rule) => rule.barsEverywhere?.(text) === true);
}

// The cuts of a text from a cut on, found as far as they are asked for.
export class CutScanner {
  // The cuts found so far, in order.
  readonly cuts: number[] = [];
  private lineStart: number;
  // Bit i: whether rule i barred the cut after the line before.
  private barredBefore = 0;
  private ended = false;

  constructor(
    private readonly text: string,
    private readonly rules: readonly CutRule[],
    from = 0,
  ) {
    this.lineStart = from;
  }

  // Scans on until `cuts` holds more than `count` cuts or the text ends. The text's end is no
  // cut: a line feed that ends the text gives none.
  reach(count: number): void {
    const { text, rules } = this;
    const last = text.length - 1;
    while (!this.ended && this.cuts.length <= count) {
      const lineFeed = text.indexOf('\n', this.lineStart);
      if (lineFeed < 0 || lineFeed >= last) {
        this.ended = true;
        break;
      }
      let barred = 0;
      for (let i = 0; i < rules.length; i++) {
        if ((rules[i] as CutRule).bars(text, this.lineStart, lineFeed, ((this.barredBefore >> i) & 1) === 1)) barred |= 1 << i;
      }
      this.barredBefore = barred;
      this.lineStart = lineFeed + 1;
      if (barred === 0) this.cuts.push(lineFeed + 1);
    }
  }
}

// The text cut at every cut; the pieces join to the text.
export function cutPieces(text: string, rules: readonly CutRule[] = cppCutRules): string[] {
  let points = [0];
  if (!cutNowhere(text, rules)) {
    const scanner = new CutScanner(text, rules);
    scanner.reach(Infinity);
    points = points.concat(scanner.cuts);
  }
  return points.map((start, i) => text.slice(start, points[i + 1] ?? text.length));
}
