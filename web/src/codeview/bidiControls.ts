import { markCharacters, type MarkedKind } from './markedCharacters';

export { codePointName } from './markedCharacters';

// Bidirectional formatting characters (embeddings, overrides, isolates and the three marks)
// reorder the text around them on screen, so a line could show other code than the compiler
// reads. Their markers are also isolated, so that they reorder nothing (markedCharacters.css).
export const bidiControlPattern = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

export const bidiControlClass = 'bidi-control';

export const bidiControls: MarkedKind = {
  pattern: bidiControlPattern,
  markerClass: bidiControlClass,
  noteClass: 'bidi-control-note',
  noteTitle: 'Characters that change the order in which text is shown',
};

export function markBidiControls(markup: string): string {
  return markCharacters(bidiControls, markup);
}
