const entities: Record<string, string> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#x27;',
};

const special = /[&<>"']/;
const specials = /[&<>"']/g;

// The five entities of the markup, for the text of tokens and for the plain fallback alike.
// Most pieces of a sketch hold none of them and are returned as they are.
export function escapeHtml(text: string): string {
  return special.test(text) ? text.replace(specials, (c) => entities[c] ?? c) : text;
}
