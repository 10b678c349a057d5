// Puts each new markup of the sketch into the code element, replacing only the lines that
// changed. A keystroke changes a line or two of a sketch of a hundred; unchanged lines keep
// their nodes, so the engine does not parse and build them again. The element serializes to
// the markup it was given, but for the blocks that hold long lines (below). Markup the served
// document already shows is taken over in place.

// The markup cut after each line feed that stands outside every span: each piece parses on
// its own into whole nodes.
export function lineChunks(markup: string): string[] {
  const chunks: string[] = [];
  let depth = 0;
  let start = 0;
  // Jumps from tag to line feed with the engine's own search instead of reading every character.
  let tag = markup.indexOf('<');
  let lineFeed = markup.indexOf('\n');
  while (lineFeed >= 0) {
    if (tag >= 0 && tag < lineFeed) {
      depth += markup.charCodeAt(tag + 1) === 0x2f /* / */ ? -1 : 1;
      tag = markup.indexOf('<', tag + 1);
      continue;
    }
    if (depth === 0) {
      chunks.push(markup.slice(start, lineFeed + 1));
      start = lineFeed + 1;
    }
    lineFeed = markup.indexOf('\n', lineFeed + 1);
  }
  if (start < markup.length) chunks.push(markup.slice(start));
  return chunks;
}

const sum = (counts: number[]): number => counts.reduce((total, n) => total + n, 0);

// A chunk with this many characters of text wraps into many rows. It is put in a block of its
// own (longLines.css) that the engine lays out apart from the rest and skips while out of view,
// so that changing another line does not lay its rows out again. The block holds the chunk
// without its last line feed, which follows the block: the text stays exactly the chunk's.
export const longChunkCharacters = 2000;
export const longLineClass = 'long-line';

function longLine(nodes: DocumentFragment, text: string): DocumentFragment {
  const block = nodes.ownerDocument.createElement('span');
  block.className = longLineClass;
  const endsLine = text.endsWith('\n');
  const lines = text.split('\n').length - (endsLine ? 1 : 0);
  block.style.setProperty('--chars', String(text.length));
  block.style.setProperty('--lines', String(lines));
  let lineFeed: Text | undefined;
  const last = nodes.lastChild;
  if (endsLine && last instanceof Text) lineFeed = last.data.length > 1 ? last.splitText(last.data.length - 1) : last;
  if (lineFeed) lineFeed.remove();
  block.append(nodes);
  const wrapped = block.ownerDocument.createDocumentFragment();
  wrapped.append(block);
  if (lineFeed) wrapped.append(lineFeed);
  return wrapped;
}

// The nodes of each chunk where the element already holds the markup parsed whole (the served
// document): text that runs across a cut is split there, so each chunk owns whole nodes as if
// it had been written here, and no node is removed. Undefined where the element holds other
// markup (some text may then be split, which changes nothing shown).
function takeOver(code: HTMLElement, chunks: readonly string[], parse: (chunk: string) => DocumentFragment): number[] | undefined {
  const counts: number[] = [];
  let node = code.firstChild;
  for (const chunk of chunks) {
    const wanted = Array.from(parse(chunk).childNodes);
    for (const one of wanted) {
      if (!node) return undefined;
      if (one instanceof Text) {
        if (!(node instanceof Text) || !node.data.startsWith(one.data)) return undefined;
        if (node.data.length > one.data.length) node.splitText(one.data.length);
      } else if (!(node instanceof Element) || !(one instanceof Element) || node.outerHTML !== one.outerHTML) {
        return undefined;
      }
      node = node.nextSibling;
    }
    counts.push(wanted.length);
  }
  return node === null ? counts : undefined;
}

export function createPanelWriter(code: HTMLElement): (markup: string) => void {
  let chunks: string[] = [];
  let nodeCounts: number[] = [];
  let first = true;
  const parser = code.ownerDocument.createElement('template');

  const parse = (chunk: string): DocumentFragment => {
    parser.innerHTML = chunk;
    const nodes = parser.content;
    // The markup is at least as long as its text: most chunks need no count of their text.
    if (chunk.length < longChunkCharacters) return nodes;
    const text = nodes.textContent ?? '';
    return text.length < longChunkCharacters ? nodes : longLine(nodes, text);
  };

  return (markup) => {
    if (first && code.firstChild) {
      const next = lineChunks(markup);
      const counts = takeOver(code, next, parse);
      if (counts) {
        [chunks, nodeCounts] = [next, counts];
        first = false;
        return;
      }
    }
    first = false;
    if (code.childNodes.length !== sum(nodeCounts)) {
      // Something else changed the element (an extension, a selection edit): start afresh.
      chunks = [];
      nodeCounts = [];
      code.replaceChildren();
    }
    const next = lineChunks(markup);
    let head = 0;
    while (head < chunks.length && head < next.length && chunks[head] === next[head]) head++;
    let tail = 0;
    while (tail < chunks.length - head && tail < next.length - head && chunks[chunks.length - 1 - tail] === next[next.length - 1 - tail]) {
      tail++;
    }
    const firstNode = sum(nodeCounts.slice(0, head));
    const removed = sum(nodeCounts.slice(head, nodeCounts.length - tail));
    // Node by node rather than through a range: every range stays live until collected, and
    // the engine updates each live range on every change of the document.
    let after: ChildNode | null = code.childNodes[firstNode] ?? null;
    for (let i = 0; i < removed && after; i++) {
      const gone: ChildNode = after;
      after = gone.nextSibling;
      gone.remove();
    }
    const inserted = code.ownerDocument.createDocumentFragment();
    const counts: number[] = [];
    for (const chunk of next.slice(head, next.length - tail)) {
      const fragment = parse(chunk);
      counts.push(fragment.childNodes.length);
      inserted.append(fragment);
    }
    code.insertBefore(inserted, after);
    nodeCounts = [...nodeCounts.slice(0, head), ...counts, ...nodeCounts.slice(nodeCounts.length - tail)];
    chunks = next;
  };
}
