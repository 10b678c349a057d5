import { createEffect, createRoot } from 'solid-js';
import { currentSettings, exportSettings, restoreSettings, settingsSchema } from './currentSettings';

// The key under which the window's session storage holds the record.
export const sessionRecordKey = 'motoquill-record';

// How long the record must rest before it is written: writing the whole settings file on
// every keystroke would add its export and its copy into storage to each keystroke's work.
export const sessionRecordPauseMs = 250;

// Calls `listener` when the page may be torn down or frozen (page hide, or the window hidden).
export type OnLeave = (listener: () => void) => void;

// A navigation or a reload in the desktop window (the back key, the context menu's Reload, a
// reload after the page's process ended) must not lose the form. The record is kept in the
// window's session storage, which lasts as long as the window and no longer, so a new launch
// still starts at the defaults. Restores a kept record (no undo step: the history starts
// empty, as after any load), then keeps every change once the record has rested for
// `sessionRecordPauseMs`, and at once when the page is left. An ended web process gives the
// page no last word, so what it finds is the record as of the last pause.
export function keepRecordForTheWindow(storage: Storage | undefined = sessionStorageOfWindow(), onLeave: OnLeave = onPageLeave): void {
  if (!storage) return;
  const kept = storage.getItem(sessionRecordKey);
  if (kept !== null && restoreSettings(kept).status !== 'imported') storage.removeItem(sessionRecordKey);
  let pending: ReturnType<typeof setTimeout> | undefined;
  const writeNow = (): void => {
    if (pending === undefined) return;
    clearTimeout(pending);
    pending = undefined;
    try {
      storage.setItem(sessionRecordKey, exportSettings());
    } catch {
      // A full or refused storage keeps the form working; only the keeping stops.
    }
  };
  createRoot(() => {
    createEffect(() => {
      const record = currentSettings();
      for (const field of settingsSchema()) void record[field.name]; // every field is tracked
      clearTimeout(pending);
      pending = setTimeout(writeNow, sessionRecordPauseMs);
    });
  });
  onLeave(writeNow);
}

function onPageLeave(listener: () => void): void {
  window.addEventListener('pagehide', listener);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') listener();
  });
}

function sessionStorageOfWindow(): Storage | undefined {
  try {
    return window.sessionStorage;
  } catch {
    return undefined; // storage refused for this document
  }
}
