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
// A rule reads the text line by line and looks back only: whether it bars the cut after a line
// depends on that line and on whether it barred the cut after the line before, nothing else.
// So the answers at a cut follow from the text before it, and scanning can start at any cut
// with the answers that the rules gave there (none bars at an ordinary cut).
//
// A new pattern in the grammar that can match a line feed, or a look-ahead that can reach one,
// needs a rule here.
export interface CutRule {
  readonly name: string;
  // Whether the rule is lifted at the end of a hidden line (see hiddenLineEnd).
  readonly liftedByHiddenLine: boolean;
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

// Whether the last character of the line that `skipped` does not pass over satisfies `wanted`;
// a line of skipped characters only hands on the answer for the line before it.
function lastKeptCharacter(skipped: RegExp, wanted: (c: string) => boolean): CutRule['bars'] {
  return (text, lineStart, lineFeed, barredBefore) => {
    let at = lineFeed - 1;
    while (at >= lineStart && skipped.test(text[at] as string)) at--;
    return at >= lineStart ? wanted(text[at] as string) : barredBefore;
  };
}

export const cppCutRules: readonly CutRule[] = [
  {
    // A backslash before the line end continues a line comment or a preprocessor line, and in
    // a string it takes the line feed as an escape. After the line feed the comment's "$" end
    // would be tried at the end of the piece, where it always matches.
    name: 'line continuation',
    liftedByHiddenLine: false,
    bars: (text, _lineStart, lineFeed) => text[lineFeed - 1] === '\\',
  },
  {
    // The function head's begin runs over white space (line feeds too), "*" and "&" between its
    // type words and before its name, and a type word ends in a word character, in ">" of its
    // template arguments or in ")" of decltype(auto). The call's look-ahead, the template
    // container's begin and the class-name declaration also cross white space after a word.
    name: 'separator after a type word or name',
    liftedByHiddenLine: true,
    bars: lastKeptCharacter(separator, (c) => endsTypeWordOrName.test(c)),
  },
  {
    // Template arguments of a type word or a call ("<" right after a word, up to the next angle
    // bracket) may hold anything but angle brackets, line feeds included. The last angle
    // bracket before the line feed decides; a line without one hands on the answer before it.
    name: 'open template arguments',
    liftedByHiddenLine: true,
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
    liftedByHiddenLine: true,
    bars: lastKeptCharacter(whiteSpace, (c) => c === '#'),
  },
  {
    // A raw string's delimiter may hold line feeds, its end takes the longest delimiter it can
    // before it compares it with the begin's, and only its refused ends bring the engine's
    // loop guard into play, which counts over the whole text. A text that can hold one is
    // not cut at all.
    name: 'raw string anywhere',
    liftedByHiddenLine: false,
    bars: () => false,
    barsEverywhere: (text) => text.includes('R"'),
  },
];

// A hidden line: a line that a piece starts with, at the root, and that is blanks, then "//"
// or a whole directive begin ("#", blanks, a lower-case word), then the rest of the line. No
// root pattern begins at a blank, and none but the line comment or the preprocessor line at
// "//" or "#", so that mode's begin is the first match; its "$" end comes right before the
// line feed, as no other line terminator is in the line, provided the run over the line ends
// with no mode open (a block comment or a string may hold it open). No root pattern sees the
// line's text, and nothing before the piece reads into it, so the rules that ask what the
// text before a line feed could continue are lifted at its end and start afresh after it; the
// line-continuation rule still applies. Gives where the next line starts, or -1.
const hiddenLine = /[^\S\n\r\u2028\u2029]*(?:\/\/|#[^\S\n\r\u2028\u2029]*[a-z]+\b)[^\n\r\u2028\u2029]*\n/y;

export function hiddenLineEnd(text: string, lineStart: number): number {
  hiddenLine.lastIndex = lineStart;
  return hiddenLine.test(text) ? hiddenLine.lastIndex : -1;
}

// The answers that a hidden line hands on: those of the rules it does not lift.
export function answersAfterHiddenLine(rules: readonly CutRule[], answers: number): number {
  return rules.reduce((kept, rule, i) => (rule.liftedByHiddenLine ? kept & ~(1 << i) : kept), answers);
}

// Whether a rule bars every cut of the text; the scanner below reads lines only, so its
// callers ask this first.
export function cutNowhere(text: string, rules: readonly CutRule[]): boolean {
  return rules.some((rule) => rule.barsEverywhere?.(text) === true);
}

// The cuts of a text from a cut on, found as far as they are asked for. Each cut comes with
// the rules' answers at the line feed before it (bit i for rule i), which is where scanning
// from that cut starts again.
export class CutScanner {
  // Cuts that need no hidden line, in order, and the answers there.
  readonly always: number[] = [];
  readonly answersAt: number[] = [];
  // Cuts that only rules lifted by a hidden line bar, with the answers there.
  readonly afterHiddenLine = new Map<number, number>();
  private lineStart: number;
  private answers: number;
  private ended = false;

  constructor(
    private readonly text: string,
    private readonly rules: readonly CutRule[],
    from = 0,
    answersAtFrom = 0,
  ) {
    this.lineStart = from;
    this.answers = answersAtFrom;
  }

  // Scans on until `always` holds more than `count` cuts, the scan has passed `position`, or
  // the text ends. The text's end is no cut: a line feed that ends the text gives none.
  reach(count: number, position = -1): void {
    const { text, rules } = this;
    const last = text.length - 1;
    while (!this.ended && (this.always.length <= count || this.lineStart <= position)) {
      const lineFeed = text.indexOf('\n', this.lineStart);
      if (lineFeed < 0 || lineFeed >= last) {
        this.ended = true;
        break;
      }
      let answers = 0;
      let barred = false;
      let liftable = true;
      for (let i = 0; i < rules.length; i++) {
        const rule = rules[i] as CutRule;
        if (rule.bars(text, this.lineStart, lineFeed, ((this.answers >> i) & 1) === 1)) {
          answers |= 1 << i;
          barred = true;
          liftable &&= rule.liftedByHiddenLine;
        }
      }
      this.answers = answers;
      this.lineStart = lineFeed + 1;
      if (!barred) {
        this.always.push(lineFeed + 1);
        this.answersAt.push(answers);
      } else if (liftable) this.afterHiddenLine.set(lineFeed + 1, answers);
    }
  }
}

// Where the pieces of a whole text may start: 0 and right after every line feed that no rule
// bars (`always`); and the starts after line feeds that only rules lifted by a hidden line
// bar (`afterHiddenLine`), usable where that hidden line begins a piece.
export interface CutPoints {
  readonly always: number[];
  readonly afterHiddenLine: ReadonlySet<number>;
}

export function cutPoints(text: string, rules: readonly CutRule[] = cppCutRules): CutPoints {
  if (cutNowhere(text, rules)) return { always: [0], afterHiddenLine: new Set() };
  const scanner = new CutScanner(text, rules);
  scanner.reach(Infinity);
  return { always: [0, ...scanner.always], afterHiddenLine: new Set(scanner.afterHiddenLine.keys()) };
}

// The text cut at the points that need no hidden line; the pieces join to the text.
export function cutPieces(text: string, rules: readonly CutRule[] = cppCutRules): string[] {
  const points = cutPoints(text, rules).always;
  return points.map((start, i) => text.slice(start, points[i + 1] ?? text.length));
}
