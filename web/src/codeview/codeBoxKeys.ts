// Home and End in the code box go to the box's own top and end. Native scrolling hands the key
// to the page once the box is already there, and the page then jumps to its own top or end.
export function keepEdgeKeysInBox(event: KeyboardEvent & { currentTarget: HTMLElement }): void {
  if (event.target !== event.currentTarget || event.altKey || event.metaKey || event.shiftKey) return;
  const box = event.currentTarget;
  if (event.key === 'Home') box.scrollTop = 0;
  else if (event.key === 'End') box.scrollTop = box.scrollHeight;
  else return;
  event.preventDefault();
}
