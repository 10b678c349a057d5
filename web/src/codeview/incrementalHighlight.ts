import { cppCutRules, cutPieces, type CutRule } from './cppCuts';
import { escapeHtml } from './escapeHtml';
import { highlightRun, type HighlightRun } from './highlight';

// Highlights a text with the markup of one whole run of the engine, reusing the runs of the
// pieces that the last text had too. The text is cut where cppCuts.ts allows; a piece whose run
// ends with a mode open is joined with the pieces after it (one, then two, four and so on, so a
// long open stretch costs a few runs, not one per line) until a run ends with none open. A
// failed run anywhere gives the whole text escaped, as the engine's fallback does.
export function createIncrementalHighlighter(
  rules: readonly CutRule[] = cppCutRules,
  runEngine: (text: string) => HighlightRun = highlightRun,
): (text: string) => string {
  // Runs of the last text, and of the one being highlighted; only these are kept.
  let previous = new Map<string, HighlightRun>();
  let current = new Map<string, HighlightRun>();
  let lastText: string | undefined;
  let lastMarkup = '';

  const run = (piece: string): HighlightRun => {
    let result = current.get(piece) ?? previous.get(piece);
    if (!result) result = runEngine(piece);
    current.set(piece, result);
    return result;
  };

  const highlight = (text: string): string => {
    const pieces = cutPieces(text, rules);
    let markup = '';
    for (let at = 0; at < pieces.length;) {
      let taken = 1;
      let result = run(pieces[at] as string);
      while (!result.failed && !result.closed && at + taken < pieces.length) {
        taken = Math.min(taken * 2, pieces.length - at);
        result = run(pieces.slice(at, at + taken).join(''));
      }
      if (result.failed) return escapeHtml(text);
      markup += result.markup;
      at += taken;
    }
    return markup;
  };

  return (text: string): string => {
    if (text === lastText) return lastMarkup;
    current = new Map();
    lastMarkup = highlight(text);
    lastText = text;
    previous = current;
    return lastMarkup;
  };
}
