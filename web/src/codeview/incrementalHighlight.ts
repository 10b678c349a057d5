import { cppCutRules, cutPoints, rootCommentLineEnd, type CutRule } from './cppCuts';
import { escapeHtml } from './escapeHtml';
import { highlightRun, type HighlightRun } from './highlight';

// Highlights a text with the markup of one whole run of the engine, reusing the runs of the
// stretches that the last text had too. The text is cut where cppCuts.ts allows; a piece whose
// run ends with a mode open is joined with the pieces after it (one, then two, four and so on,
// so a long open stretch costs a few runs, not one per line) until a run ends with none open.
// A failed run anywhere gives the whole text escaped, as the engine's fallback does.
//
// A run depends on its text alone. Where the text shares its start or its end with the last
// one, the last text's stretches there are taken as they were (without cutting them out of the
// text again); any other stretch is looked up by its text among the runs of the last text.
export function createIncrementalHighlighter(
  rules: readonly CutRule[] = cppCutRules,
  runEngine: (text: string) => HighlightRun = highlightRun,
): (text: string) => string {
  let lastText = '';
  let lastMarkup = '';
  // The last text's stretches by where they start, and runs by text of the last text and this one.
  let lastStretches = new Map<number, Stretch>();
  let previousByText = new Map<string, HighlightRun>();
  let currentByText = new Map<string, HighlightRun>();

  const highlight = (text: string, stretches: Map<number, Stretch>): string => {
    const { always: points, afterRootComment } = cutPoints(text, rules);
    const shared = sharedEnds(lastText, text);
    const shift = lastText.length - text.length;
    // The last text's stretch from `start`, with its end where it lies in this text, when all
    // of it lies in the shared start or the shared end.
    const knownFrom = (start: number): Stretch | undefined => {
      if (start < shared.start) {
        const known = lastStretches.get(start);
        return known && known.end <= shared.start ? known : undefined;
      }
      if (start < text.length - shared.end) return undefined;
      const known = lastStretches.get(start + shift);
      return known && { end: known.end - shift, run: known.run };
    };
    const runOf = (piece: string): HighlightRun => {
      let run = currentByText.get(piece) ?? previousByText.get(piece);
      if (!run) run = runEngine(piece);
      currentByText.set(piece, run);
      return run;
    };
    let markup = '';
    let start = 0;
    // The first of the points that lie after `start`.
    let next = 1;
    do {
      while (next < points.length && (points[next] as number) <= start) next++;
      const endOf = (count: number): number => points[next + count - 1] ?? text.length;
      // A root line comment that this stretch starts with may be a stretch of its own.
      const commentEnd = afterRootComment.size > 0 ? rootCommentLineEnd(text, start) : -1;
      const usable = (end: number): boolean =>
        end === text.length || (end === commentEnd && afterRootComment.has(end)) || isPoint(points, end);
      // A known stretch is taken whole where its end is a cut of this text and it may end
      // there: with no mode open, or at the end of the text.
      const known = knownFrom(start);
      let taken: Stretch | undefined;
      if (known && (known.run.closed || known.end === text.length) && usable(known.end)) taken = known;
      if (!taken && commentEnd > 0 && afterRootComment.has(commentEnd)) {
        const run = runOf(text.slice(start, commentEnd));
        if (run.failed) return escapeHtml(text);
        if (run.closed) taken = { end: commentEnd, run };
      }
      if (!taken) {
        let count = 1;
        let run = runOf(text.slice(start, endOf(count)));
        while (!run.failed && !run.closed && next + count - 1 < points.length) {
          count = Math.min(count * 2, points.length - next + 1);
          run = runOf(text.slice(start, endOf(count)));
        }
        if (run.failed) return escapeHtml(text);
        taken = { end: endOf(count), run };
      }
      stretches.set(start, taken);
      markup += taken.run.markup;
      start = taken.end;
    } while (start < text.length);
    return markup;
  };

  return (text: string): string => {
    if (text === lastText && lastStretches.size > 0) return lastMarkup;
    const stretches = new Map<number, Stretch>();
    currentByText = new Map();
    lastMarkup = highlight(text, stretches);
    lastText = text;
    lastStretches = stretches;
    previousByText = currentByText;
    return lastMarkup;
  };
}

// Whether a sorted list holds a value.
function isPoint(points: readonly number[], value: number): boolean {
  let low = 0;
  let high = points.length - 1;
  while (low <= high) {
    const middle = (low + high) >> 1;
    const point = points[middle] as number;
    if (point === value) return true;
    if (point < value) low = middle + 1;
    else high = middle - 1;
  }
  return false;
}

interface Stretch {
  readonly end: number;
  readonly run: HighlightRun;
}

// How many characters two texts share at their start, and at their end after that.
function sharedEnds(a: string, b: string): { start: number; end: number } {
  const most = Math.min(a.length, b.length);
  let start = 0;
  while (start < most && a.charCodeAt(start) === b.charCodeAt(start)) start++;
  let end = 0;
  while (end < most - start && a.charCodeAt(a.length - 1 - end) === b.charCodeAt(b.length - 1 - end)) end++;
  return { start, end };
}
