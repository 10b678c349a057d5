// What a field would hold after an insertion, from its `beforeinput` event: the text put in
// place of the selection, line breaks taken out as a one-line field takes them out. A field of
// the desktop window's engine cuts a long insertion to what it holds without a word, so the
// page compares this with what arrived and lets the record judge the whole text. Composition
// is left alone: its text replaces the composed range, not the selection.
export function intendedText(field: HTMLInputElement, event: InputEvent): string | undefined {
  if (!/^insert(Text|FromPaste|FromDrop|ReplacementText)$/.test(event.inputType)) return undefined;
  const data = event.data ?? event.dataTransfer?.getData('text/plain');
  const start = field.selectionStart;
  const end = field.selectionEnd;
  if (data === undefined || data === null || start === null || end === null) return undefined;
  return field.value.slice(0, start) + data.replace(/[\r\n]/g, '') + field.value.slice(end);
}
