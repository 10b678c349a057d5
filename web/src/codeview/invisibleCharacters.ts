import type { MarkedKind } from './markedCharacters';

// Characters that show as nothing, or that break the shown line where the compiler reads on:
// vertical tab and form feed, U+0085, U+2028 and U+2029 (no line end to a compiler, so a line
// comment goes on past them), the soft hyphen, the zero-width space, joiners and non-joiner,
// the word joiner and the invisible operators, U+180E, U+FEFF, the variation selectors and the
// tag characters.
export const invisibleCharacterPattern =
  /[\v\f\u0085\u00AD\u180E\u200B-\u200D\u2028\u2029\u2060-\u2064\uFE00-\uFE0F\uFEFF\u{E0000}-\u{E007F}\u{E0100}-\u{E01EF}]/gu;

export const invisibleCharacters: MarkedKind = {
  pattern: invisibleCharacterPattern,
  markerClass: 'invisible-character',
  noteClass: 'invisible-character-note',
  noteTitle: 'Characters that are not shown, or that break the shown line where the compiler reads on',
};
