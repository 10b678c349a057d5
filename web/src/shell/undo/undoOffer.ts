import { createSignal } from 'solid-js';

// The undo offered after the user's last choice reset other values besides its own field:
// how many, and which offer it is (two offers in a row may name the same count). The choice's
// rule is the product's behaviour, so the page only points out the way back.
export interface UndoOffer {
  serial: number;
  lost: number;
}

const [offer, setOffer] = createSignal<UndoOffer | undefined>(undefined);
let serial = 0;

export const undoOffer = offer;

export function offerUndo(lost: number): void {
  setOffer({ serial: ++serial, lost });
}

export function withdrawUndoOffer(): void {
  setOffer(undefined);
}
