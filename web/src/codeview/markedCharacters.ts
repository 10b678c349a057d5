// Characters that a reader of a value or of the code cannot see as the compiler reads them are
// made visible wherever a value is shown: each kind has its pattern, the class of its marker in
// the code and the title of its note beside a form field.
export interface MarkedKind {
  // Global, so that every occurrence is found.
  readonly pattern: RegExp;
  readonly markerClass: string;
  readonly noteClass: string;
  readonly noteTitle: string;
}

export function codePointName(character: string): string {
  return `U+${(character.codePointAt(0) ?? 0).toString(16).toUpperCase().padStart(4, '0')}`;
}

// The code points of a kind's characters in a text, in order, as "U+XXXX".
export function markedNames(kind: MarkedKind, text: string): string[] {
  return Array.from(text.matchAll(kind.pattern), (match) => codePointName(match[0]));
}

// For markup: each character of the kind is wrapped in a marker span that names it through the
// style sheet. The character stays in the text, so the rendered text (what Copy takes) is
// unchanged. Markup of ours never holds these characters in a tag or an entity, so wrapping
// them touches text only and gives the same result whether applied to a whole markup or to its
// pieces one by one.
export function markCharacters(kind: MarkedKind, markup: string): string {
  kind.pattern.lastIndex = 0;
  if (!kind.pattern.test(markup)) return markup;
  return markup.replace(kind.pattern, (c) => `<span class="${kind.markerClass}" data-code-point="${codePointName(c)}">${c}</span>`);
}
