// Puts the rendered text of an element on the clipboard: the asynchronous clipboard first,
// and where that is refused or missing, a selection of the element and the copy command.
// Resolves in both cases; the caller shows its confirmation either way.
export async function copyRenderedText(element: HTMLElement): Promise<void> {
  const text = element.innerText;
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
