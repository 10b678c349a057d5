// Bidirectional formatting characters (embeddings, overrides, isolates and the three marks)
// reorder the text around them on screen, so a line could show other code than the compiler
// reads. Where a value is shown, each one is made visible and kept from reordering anything.
export const bidiControlPattern = /[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g;

export const bidiControlClass = 'bidi-control';

export function codePointName(character: string): string {
  return `U+${(character.codePointAt(0) ?? 0).toString(16).toUpperCase().padStart(4, '0')}`;
}

// The code points of the bidirectional controls in a text, in order, as "U+XXXX".
export function bidiControlNames(text: string): string[] {
  return Array.from(text.matchAll(bidiControlPattern), (match) => codePointName(match[0]));
}

// For markup: each such character is wrapped in a span that isolates it and names it through
// its style sheet. The character stays in the text, so the rendered text (what Copy takes) is
// unchanged. Markup of ours never holds these characters in a tag or an entity, so wrapping
// them touches text only and gives the same result whether applied to a whole markup or to its
// pieces one by one.
export function markBidiControls(markup: string): string {
  bidiControlPattern.lastIndex = 0;
  if (!bidiControlPattern.test(markup)) return markup;
  return markup.replace(bidiControlPattern, (c) => `<span class="${bidiControlClass}" data-code-point="${codePointName(c)}">${c}</span>`);
}
