import { createEffect, onCleanup, onMount, type JSX } from 'solid-js';
import { currentSettings, redo, undo } from '../../settings/currentSettings';
import { fieldNames } from '../../settings/types';
import { StatusRegion } from '../StatusRegion';
import { listenForHistoryKeys } from './undoKeys';
import { undoOffer, withdrawUndoOffer } from './undoOffer';
import './undoNotice.css';

export const undoNoticeMs = 10_000;

const lostText = (count: number): string => `${count} other ${count === 1 ? 'value was' : 'values were'} reset.`;

// After a choice that reset other values, a small notice at the bottom of the window says so
// and offers Undo. It leaves with the next change of the record, or after a while unless the
// pointer or the focus is in it. The region is always in the page, so it is announced.
export function UndoNotice(): JSX.Element {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const stopTimer = (): void => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };

  onMount(() => onCleanup(listenForHistoryKeys({ undo, redo })));
  onCleanup(stopTimer);

  // While an offer stands, any change of any field, the undo itself included, ends it. The
  // fields are watched only then, so a keystroke without an offer costs nothing here.
  let watched = 0;
  createEffect(() => {
    const current = undoOffer();
    if (!current) return;
    for (const name of fieldNames) currentSettings()[name];
    if (watched === current.serial) withdrawUndoOffer();
    else watched = current.serial;
  });
  createEffect(() => {
    stopTimer();
    if (undoOffer()) timer = setTimeout(withdrawUndoOffer, undoNoticeMs);
  });

  return (
    <StatusRegion message={undoOffer()} block>
      <div class="undo-notice" onPointerEnter={stopTimer} onFocusIn={stopTimer}>
        <span>{lostText(undoOffer()?.lost ?? 0)}</span>
        <button type="button" class="ie-btn" aria-keyshortcuts="Control+Z" onClick={() => undo()}>
          Undo (Ctrl+Z)
        </button>
      </div>
    </StatusRegion>
  );
}
