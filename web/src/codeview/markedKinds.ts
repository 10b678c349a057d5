import { bidiControls } from './bidiControls';
import { invisibleCharacters } from './invisibleCharacters';
import { markCharacters, type MarkedKind } from './markedCharacters';

// Every kind of character that the code panel marks and a form field notes beside it.
export const markedKinds: readonly MarkedKind[] = [bidiControls, invisibleCharacters];

// The kinds' patterns share no character, so the order of marking does not matter.
export function markEveryKind(markup: string): string {
  return markedKinds.reduce((marked, kind) => markCharacters(kind, marked), markup);
}
