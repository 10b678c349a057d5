// Labels may lower part of their text with <sub>…</sub> markers. Only those markers are
// honoured; everything else, angle brackets included, stays text.
export interface LabelPart {
  text: string;
  sub: boolean;
}

export function labelParts(label: string): LabelPart[] {
  const parts: LabelPart[] = [];
  const marker = /<sub>(.*?)<\/sub>/g;
  let at = 0;
  for (const m of label.matchAll(marker)) {
    if (m.index > at) parts.push({ text: label.slice(at, m.index), sub: false });
    parts.push({ text: m[1] ?? '', sub: true });
    at = m.index + m[0].length;
  }
  if (at < label.length) parts.push({ text: label.slice(at), sub: false });
  return parts;
}
