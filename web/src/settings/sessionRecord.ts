import { createEffect, createRoot } from 'solid-js';
import { currentSettings, exportSettings, restoreSettings, settingsSchema } from './currentSettings';

// The key under which the window's session storage holds the record.
export const sessionRecordKey = 'motoquill-record';

// A navigation or a reload in the desktop window (the back key, the context menu's Reload, a
// reload after the page's process ended) must not lose the form. The record is kept in the
// window's session storage, which lasts as long as the window and no longer, so a new launch
// still starts at the defaults. Restores a kept record (no undo step: the history starts
// empty, as after any load), then keeps every change.
export function keepRecordForTheWindow(storage: Storage | undefined = sessionStorageOfWindow()): void {
  if (!storage) return;
  const kept = storage.getItem(sessionRecordKey);
  if (kept !== null && restoreSettings(kept).status !== 'imported') storage.removeItem(sessionRecordKey);
  createRoot(() => {
    createEffect(() => {
      const record = currentSettings();
      for (const field of settingsSchema()) void record[field.name]; // every field is tracked
      try {
        storage.setItem(sessionRecordKey, exportSettings());
      } catch {
        // A full or refused storage keeps the form working; only the keeping stops.
      }
    });
  });
}

function sessionStorageOfWindow(): Storage | undefined {
  try {
    return window.sessionStorage;
  } catch {
    return undefined; // storage refused for this document
  }
}
