// How many characters a row of the code block holds, kept in its `--columns` property for the
// style sheet's estimate of a long line's height before it is laid out (longLines.css). Read
// from a resize observer, so it never makes the engine lay out the page itself.
export function observeColumns(pre: HTMLElement): void {
  if (typeof ResizeObserver !== 'function') return;
  const measure = pre.ownerDocument.createElement('canvas').getContext('2d');
  new ResizeObserver(([entry]) => {
    if (!entry || !measure) return;
    const style = getComputedStyle(pre);
    measure.font = `${style.fontSize} ${style.fontFamily}`;
    const advance = measure.measureText('0'.repeat(100)).width / 100;
    if (advance > 0) pre.style.setProperty('--columns', String(Math.max(1, Math.floor(entry.contentRect.width / advance))));
  }).observe(pre);
}
