import { cppCutRules } from './cppCuts';
import { highlightRun } from './highlight';
import { createIncrementalHighlighter } from './incrementalHighlight';
import { markEveryKind } from './markedKinds';

// The markup of the code panel for a sketch: the engine's highlighting with the grammar, each
// bidirectional control and invisible character made visible. One highlighter per panel, as it
// keeps the last sketch's pieces.
export function createPanelHighlighter(): (sketch: string) => string {
  return createIncrementalHighlighter(cppCutRules, highlightRun, markEveryKind);
}

// Markup made for a sketch beforehand (when the page was built), taken once by the panel
// instead of highlighting that sketch itself.
let prepared: { sketch: string; markup: string } | undefined;

export function offerPanelMarkup(sketch: string, markup: string): void {
  prepared = { sketch, markup };
}

export function takePanelMarkup(sketch: string): string | undefined {
  const offer = prepared;
  prepared = undefined;
  return offer?.sketch === sketch ? offer.markup : undefined;
}
