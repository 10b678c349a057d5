// From this many characters a field's value is drawn on the engine's fast text path
// (longValue.css).
export const longValueCharacters = 2000;
export const longValueClass = 'long-value';
