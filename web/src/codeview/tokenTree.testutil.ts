// Turns highlighter markup into a compact tree notation for assertions:
// «class:content» per span (classes joined by a space), text unescaped.
// Throws on anything but spans and escaped text, so stray markup fails the test.

const entityText: Record<string, string> = {
  '&amp;': '&',
  '&lt;': '<',
  '&gt;': '>',
  '&quot;': '"',
  '&#x27;': "'",
};

export function tokenTree(markup: string): string {
  const token = /<span class="([^"]+)">|<\/span>|(&[a-z#0-9]+;)|([^<&]+)/gy;
  let out = '';
  let depth = 0;
  let consumed = 0;
  for (const m of markup.matchAll(token)) {
    consumed += m[0].length;
    if (m[1] !== undefined) {
      out += `«${m[1].replace(/^marq-/, '')}:`;
      depth++;
    } else if (m[0] === '</span>') {
      if (depth === 0) throw new Error('unbalanced </span>');
      out += '»';
      depth--;
    } else if (m[2] !== undefined) {
      const text = entityText[m[2]];
      if (text === undefined) throw new Error(`unexpected entity ${m[2]}`);
      out += text;
    } else {
      out += m[3];
    }
  }
  if (consumed !== markup.length) throw new Error(`unexpected markup at ${consumed}: ${markup.slice(consumed, consumed + 20)}`);
  if (depth !== 0) throw new Error('unclosed span');
  return out;
}
