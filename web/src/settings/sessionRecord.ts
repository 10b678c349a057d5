import { createEffect, createRoot } from 'solid-js';
import { currentSettings, exportSettings, restoreSettings, settingsSchema } from './currentSettings';
import { offerRestore, type OfferRestore } from './restoreOffer';

// The key under which the window's session storage holds the record.
export const sessionRecordKey = 'motoquill-record';

// How long the record must rest before it is written: writing the whole settings file on
// every keystroke would add its export and its copy into storage to each keystroke's work.
export const sessionRecordPauseMs = 250;

// Calls `listener` when the page may be torn down or frozen (page hide, or the window hidden).
export type OnLeave = (listener: () => void) => void;

// What the desktop host keeps on disk: the record last kept (null for none), and whether it
// was found at the start of this launch and not yet taken up or replaced (a launch after one
// that did not end cleanly), so that it is offered rather than restored.
export interface HostRecord {
  readonly found: { readonly text: string | null; readonly fromLastLaunch: boolean };
  keep(text: string): void;
}

// A navigation or a reload in the desktop window (the back key, the context menu's Reload, a
// reload after the page's process ended) must not lose the form, nor a launch after the
// application itself was ended. In the desktop host the record is kept on disk through the
// host: a record of this launch is restored at once, one of the last launch is offered first
// and nothing is kept until the user chooses. Elsewhere it is kept in the window's session
// storage. Restoring adds no undo step (the history starts empty, as after any load); then
// every change is kept once the record has rested for `sessionRecordPauseMs`, and at once
// when the page is left. An ended web process gives the page no last word, so what it finds
// is the record as of the last pause.
export function keepRecordForTheWindow(
  storage: Storage | undefined = sessionStorageOfWindow(),
  onLeave: OnLeave = onPageLeave,
  host: HostRecord | undefined = hostRecordOfWindow(),
  offer: OfferRestore = offerRestore,
): void {
  if (host) {
    const keep = (): void => keepChanges((text) => host.keep(text), onLeave);
    const { text, fromLastLaunch } = host.found;
    if (text === null) return keep();
    if (!fromLastLaunch) {
      restoreSettings(text);
      return keep();
    }
    offer((restore) => {
      if (restore) restoreSettings(text);
      keep();
    });
    return;
  }
  if (!storage) return;
  const kept = storage.getItem(sessionRecordKey);
  if (kept !== null && restoreSettings(kept).status !== 'imported') storage.removeItem(sessionRecordKey);
  keepChanges((text) => {
    try {
      storage.setItem(sessionRecordKey, text);
    } catch {
      // A full or refused storage keeps the form working; only the keeping stops.
    }
  }, onLeave);
}

function keepChanges(write: (text: string) => void, onLeave: OnLeave): void {
  let pending: ReturnType<typeof setTimeout> | undefined;
  const writeNow = (): void => {
    if (pending === undefined) return;
    clearTimeout(pending);
    pending = undefined;
    write(exportSettings());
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

interface HostWindow {
  __HOST_RECORD__?: HostRecord['found'];
  __HOST_INTERNALS__?: { invoke(command: string, args: unknown): void };
}

function hostRecordOfWindow(): HostRecord | undefined {
  if (typeof window === 'undefined') return undefined;
  const { __HOST_RECORD__: found, __HOST_INTERNALS__: internals } = window as unknown as HostWindow;
  if (!found || !internals) return undefined;
  return { found, keep: (text) => internals.invoke('keep-record', { text }) };
}
