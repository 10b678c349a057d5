// The record's undo and redo keys: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y (Cmd on a Mac). In a
// text field the field's own text undo applies instead.
export type HistoryKey = 'undo' | 'redo';

export function historyKey(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>): HistoryKey | undefined {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return undefined;
  const key = event.key.toLowerCase();
  if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
  if (key === 'y' && !event.shiftKey) return 'redo';
  return undefined;
}

const notTextInputs = new Set(['checkbox', 'radio', 'button', 'submit', 'reset', 'file', 'range', 'color', 'image']);

export function editsText(target: EventTarget | null): boolean {
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLInputElement) return !notTextInputs.has(target.type);
  return target instanceof HTMLElement && target.isContentEditable;
}

// Listens on the document; returns the function that stops listening.
export function listenForHistoryKeys(actions: Record<HistoryKey, () => unknown>): () => void {
  const onKey = (event: KeyboardEvent): void => {
    const action = historyKey(event);
    if (!action || editsText(event.target)) return;
    event.preventDefault();
    actions[action]();
  };
  document.addEventListener('keydown', onKey);
  return () => document.removeEventListener('keydown', onKey);
}
