import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadCoreForTests } from './coreForTests.testutil';
import { canUndo, currentSettings, exportSettings, runRule, startSettings, writeText } from './currentSettings';
import { keepRecordForTheWindow, sessionRecordKey, sessionRecordPauseMs, type HostRecord } from './sessionRecord';

// The part of Storage the module uses, in memory.
class MemoryStorage {
  readonly items = new Map<string, string>();
  refuseWrites = false;
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    if (this.refuseWrites) throw new DOMException('full', 'QuotaExceededError');
    this.items.set(key, value);
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
}

beforeAll(async () => {
  startSettings(await loadCoreForTests());
});

// The page's leave events (page hide, window hidden), fired by the test.
function leaveEvents(): { onLeave: (listener: () => void) => void; leave: () => void } {
  const listeners: Array<() => void> = [];
  return { onLeave: (listener) => listeners.push(listener), leave: () => listeners.forEach((listener) => listener()) };
}

const keptPolePairs = (storage: MemoryStorage): unknown => JSON.parse(storage.getItem(sessionRecordKey) ?? '{}').polePairs;

describe('keepRecordForTheWindow', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('restores a kept record, writes a change once typing pauses, and survives a refused write', () => {
    runRule('selectMotorType', 'bldc');
    writeText('polePairs', '7');
    const kept = exportSettings();
    runRule('selectMotorType', null); // the page as a reload finds it: at its defaults
    expect(currentSettings().polePairs).toBe('');

    const storage = new MemoryStorage();
    storage.items.set(sessionRecordKey, kept);
    keepRecordForTheWindow(storage as unknown as Storage, leaveEvents().onLeave);
    expect(currentSettings().motorType).toBe('bldc');
    expect(currentSettings().polePairs).toBe('7');
    expect(exportSettings()).toBe(kept);
    expect(canUndo()).toBe(false); // a reload is no step to undo

    // Keystrokes closer together than the pause are one write, with the last value.
    for (const typed of ['1', '11', '112']) {
      writeText('polePairs', typed);
      vi.advanceTimersByTime(sessionRecordPauseMs - 1);
      expect(keptPolePairs(storage)).toBe('7');
    }
    vi.advanceTimersByTime(1);
    expect(keptPolePairs(storage)).toBe('112');
    expect(storage.getItem(sessionRecordKey)).toBe(exportSettings());

    storage.refuseWrites = true;
    expect(() => {
      writeText('polePairs', '12');
      vi.advanceTimersByTime(sessionRecordPauseMs);
    }).not.toThrow();
    expect(currentSettings().polePairs).toBe('12');
  });

  it('writes the latest record at once when the page is left, and only once', () => {
    runRule('selectMotorType', 'bldc');
    const storage = new MemoryStorage();
    const events = leaveEvents();
    keepRecordForTheWindow(storage as unknown as Storage, events.onLeave);
    vi.advanceTimersByTime(sessionRecordPauseMs);
    writeText('polePairs', '5');
    events.leave();
    expect(keptPolePairs(storage)).toBe('5');

    storage.items.clear(); // nothing changed since: neither the timer nor a second leave writes again
    vi.advanceTimersByTime(sessionRecordPauseMs);
    events.leave();
    expect(storage.getItem(sessionRecordKey)).toBe(null);
  });

  it('drops a kept text that is no settings file and starts from the record as it is', () => {
    runRule('selectMotorType', null);
    const storage = new MemoryStorage();
    storage.items.set(sessionRecordKey, '{"motorType": "bldc"');
    keepRecordForTheWindow(storage as unknown as Storage, leaveEvents().onLeave);
    expect(currentSettings().motorType).toBe(null);
    expect(storage.getItem(sessionRecordKey)).toBe(null);
    vi.advanceTimersByTime(sessionRecordPauseMs);
    expect(storage.getItem(sessionRecordKey)).toBe(exportSettings());
  });
});

describe('keepRecordForTheWindow in the desktop host', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // The host's side: the record it found and what the page hands it.
  const hostWith = (text: string | null, fromLastLaunch: boolean): HostRecord & { kept: string[] } => {
    const kept: string[] = [];
    return { found: { text, fromLastLaunch }, keep: (t) => kept.push(t), kept };
  };
  const neverAsked = (): void => {
    throw new Error('offered');
  };
  const recordWithPolePairs = (value: string): string => {
    runRule('selectMotorType', 'bldc');
    writeText('polePairs', value);
    const text = exportSettings();
    runRule('selectMotorType', null); // the page as it starts: at its defaults
    return text;
  };

  it("restores this launch's record at once and keeps changes through the host, not session storage", () => {
    const record = recordWithPolePairs('7');
    const storage = new MemoryStorage();
    const host = hostWith(record, false);
    keepRecordForTheWindow(storage as unknown as Storage, leaveEvents().onLeave, host, neverAsked);
    expect(exportSettings()).toBe(record);
    writeText('polePairs', '8');
    vi.advanceTimersByTime(sessionRecordPauseMs);
    expect(JSON.parse(host.kept.at(-1) ?? '{}').polePairs).toBe('8');
    expect(storage.items.size).toBe(0);
  });

  it("offers the last launch's record and keeps nothing until the user chooses", () => {
    for (const restore of [true, false]) {
      const record = recordWithPolePairs('9');
      const defaults = exportSettings();
      const host = hostWith(record, true);
      let choose: ((restore: boolean) => void) | undefined;
      keepRecordForTheWindow(undefined, leaveEvents().onLeave, host, (c) => (choose = c));
      vi.advanceTimersByTime(sessionRecordPauseMs * 4);
      expect(host.kept).toEqual([]); // the file stays as it is while the question is open
      expect(exportSettings()).toBe(defaults);
      choose?.(restore);
      vi.advanceTimersByTime(sessionRecordPauseMs);
      expect(exportSettings()).toBe(restore ? record : defaults);
      expect(host.kept.at(-1)).toBe(exportSettings());
    }
  });

  it('keeps from the start when the host found nothing', () => {
    runRule('selectMotorType', null);
    const host = hostWith(null, false);
    keepRecordForTheWindow(undefined, leaveEvents().onLeave, host, neverAsked);
    vi.advanceTimersByTime(sessionRecordPauseMs);
    expect(host.kept).toEqual([exportSettings()]);
  });
});
