// Puts the text of an element on the clipboard: the asynchronous clipboard first, and where
// that is refused or missing, a selection of the element and the copy command. Resolves in both
// cases; the caller shows its confirmation either way. The text content, not the rendered text:
// the engine leaves out of the rendered text what it skips while out of view (long lines).
export async function copyElementText(element: HTMLElement): Promise<void> {
  const text = element.textContent ?? '';
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    copyBySelection(element);
  }
}

function copyBySelection(element: HTMLElement): void {
  const selection = window.getSelection?.();
  if (!selection) return;
  const range = document.createRange();
  // The contents, not the node: selecting the block itself would add a trailing line break.
  range.selectNodeContents(element);
  selection.removeAllRanges();
  selection.addRange(range);
  try {
    document.execCommand('copy');
  } finally {
    selection.removeAllRanges();
  }
}
