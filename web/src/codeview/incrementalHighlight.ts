import { cppCutRules, cutNowhere, CutScanner, type CutRule } from './cppCuts';
import { escapeHtml } from './escapeHtml';
import { highlightRun, type HighlightRun } from './highlight';

// Highlights a text with the markup of one whole run of the engine, running the engine again
// only where the text changed. The text is cut where cppCuts.ts allows; a piece whose run ends
// with a mode open is joined with the pieces after it (one, then two, four and so on, so a long
// open stretch costs a few runs, not one per line) until a run ends with none open. A failed
// run anywhere gives the whole text escaped, as the engine's fallback does.
//
// From the last text, the stretches that lie in the start both texts share are kept as they
// are: their text and everything before them are the same, so are their runs and the cuts
// they end at. Cutting goes on from the last of them; once it reaches, inside the shared end,
// a place where the last text had a stretch begin, the rest is the last text's, moved: both
// places are cuts, and what follows a cut depends on nothing before it. Pieces in between are
// looked up by their text among recent runs before the engine is asked.
//
// `finishPiece` is applied to the markup of every run and to the escaped fallback; it must
// give the same result on the pieces of a markup as on the whole.
export function createIncrementalHighlighter(
  rules: readonly CutRule[] = cppCutRules,
  runEngine: (text: string) => HighlightRun = highlightRun,
  finishPiece: (markup: string) => string = (markup) => markup,
): (text: string) => string {
  let lastText = '';
  let lastMarkup = '';
  let last: readonly Stretch[] = [];
  let runs = new Map<string, Run>();

  const runOf = (piece: string): Run => {
    let run = runs.get(piece);
    if (!run) {
      const result = runEngine(piece);
      run = { markup: result.failed ? '' : finishPiece(result.markup), failed: result.failed, closed: result.closed };
      runs.set(piece, run);
    }
    return run;
  };

  // The stretches of a text, or undefined when a run failed.
  const stretchesOf = (text: string): Stretch[] | undefined => {
    if (cutNowhere(text, rules)) {
      const run = runOf(text);
      return run.failed ? undefined : [{ length: text.length, run }];
    }
    const shared = sharedEnds(lastText, text);
    const shift = lastText.length - text.length;
    const sharedEnd = text.length - shared.end;
    // The stretches in the shared start that end at a cut (not at the end of the last text).
    const keepBy = Math.min(shared.start, lastText.length - 1);
    let kept = 0;
    let start = 0;
    while (kept < last.length && start + (last[kept] as Stretch).length <= keepBy) start += (last[kept++] as Stretch).length;
    const stretches = last.slice(0, kept);
    const cuts = new CutScanner(text, rules, start);
    // The last text's stretch at or after where this one's next stretch starts, and its start.
    let old = kept;
    let oldStart = start;
    // The first of the scanned cuts that lies after `start`.
    let next = 0;
    while (start < text.length) {
      if (start >= sharedEnd && start > 0) {
        while (old < last.length && oldStart < start + shift) oldStart += (last[old++] as Stretch).length;
        if (oldStart === start + shift && old < last.length) return stretches.concat(last.slice(old));
      }
      cuts.reach(next);
      while (next < cuts.cuts.length && (cuts.cuts[next] as number) <= start) cuts.reach(++next);
      // The end of the stretch of `count` pieces.
      const endOf = (count: number): number => {
        cuts.reach(next + count - 1);
        return cuts.cuts[next + count - 1] ?? text.length;
      };
      let count = 1;
      let end = endOf(count);
      let run = runOf(text.slice(start, end));
      while (!run.failed && !run.closed && end < text.length) {
        count *= 2;
        end = endOf(count);
        run = runOf(text.slice(start, end));
      }
      if (run.failed) return undefined;
      stretches.push({ length: end - start, run });
      start = end;
    }
    return stretches;
  };

  return (text: string): string => {
    if (text === lastText && last.length > 0) return lastMarkup;
    const stretches = stretchesOf(text);
    let markup = '';
    if (stretches) for (const stretch of stretches) markup += stretch.run.markup;
    else markup = finishPiece(escapeHtml(text));
    lastText = text;
    lastMarkup = markup;
    last = stretches ?? [];
    // Runs are kept while they are few beside the stretches of the last text; then only the
    // runs of the last text stay.
    if (runs.size > 2 * last.length + 64) {
      runs = new Map();
      let start = 0;
      for (const stretch of last) runs.set(text.slice(start, (start += stretch.length)), stretch.run);
    }
    return markup;
  };
}

interface Run {
  // The finished markup of the run.
  readonly markup: string;
  readonly failed: boolean;
  readonly closed: boolean;
}

// A stretch of text from the end of the one before it (or the text's start), with its run. It
// ends at a cut or at the end of the text. Stretches hold no positions, so those of the last
// text's shared end are taken over as they are.
interface Stretch {
  readonly length: number;
  readonly run: Run;
}

// How many characters two texts share at their start, and at their end after that. A sketch is
// thousands of characters long and differs from the last in a few, so the place is narrowed
// down by comparing halves natively, and only the last few characters one by one.
function sharedEnds(a: string, b: string): { start: number; end: number } {
  const most = Math.min(a.length, b.length);
  // a and b agree before `low` and differ somewhere before `high`.
  let low = 0;
  let high = most;
  if (a.slice(0, most) === b.slice(0, most)) low = most;
  while (high - low > 16) {
    const middle = (low + high) >> 1;
    if (a.slice(low, middle) === b.slice(low, middle)) low = middle;
    else high = middle;
  }
  let start = low;
  while (start < most && a.charCodeAt(start) === b.charCodeAt(start)) start++;
  // The same from the ends, in what the shared start leaves.
  const room = most - start;
  low = 0;
  high = room;
  if (a.slice(a.length - room) === b.slice(b.length - room)) low = room;
  while (high - low > 16) {
    const middle = (low + high) >> 1;
    if (a.slice(a.length - middle, a.length - low) === b.slice(b.length - middle, b.length - low)) low = middle;
    else high = middle;
  }
  let end = low;
  while (end < room && a.charCodeAt(a.length - 1 - end) === b.charCodeAt(b.length - 1 - end)) end++;
  return { start, end };
}
