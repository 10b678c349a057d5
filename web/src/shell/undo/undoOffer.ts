import { createSignal } from 'solid-js';

// How many values the user's last choice reset besides its own field; 0 while no undo is
// offered. The choice's rule is the product's behaviour, so the page only points out the way
// back.
const [lost, setLost] = createSignal(0);

export const lostValues = lost;

export function offerUndo(count: number): void {
  setLost(count);
}

export function withdrawUndoOffer(): void {
  setLost(0);
}
