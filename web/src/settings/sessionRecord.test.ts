import { beforeAll, describe, expect, it } from 'vitest';
import { loadCoreForTests } from './coreForTests.testutil';
import { canUndo, currentSettings, exportSettings, runRule, startSettings, writeText } from './currentSettings';
import { keepRecordForTheWindow, sessionRecordKey } from './sessionRecord';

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

describe('keepRecordForTheWindow', () => {
  it('restores a kept record, keeps every later change, and survives a refused write', () => {
    runRule('selectMotorType', 'bldc');
    writeText('polePairs', '7');
    const kept = exportSettings();
    runRule('selectMotorType', null); // the page as a reload finds it: at its defaults
    expect(currentSettings().polePairs).toBe('');

    const storage = new MemoryStorage();
    storage.items.set(sessionRecordKey, kept);
    keepRecordForTheWindow(storage as unknown as Storage);
    expect(currentSettings().motorType).toBe('bldc');
    expect(currentSettings().polePairs).toBe('7');
    expect(exportSettings()).toBe(kept);
    expect(canUndo()).toBe(false); // a reload is no step to undo

    writeText('polePairs', '11');
    expect(JSON.parse(storage.getItem(sessionRecordKey) ?? '{}').polePairs).toBe('11');

    storage.refuseWrites = true;
    expect(() => writeText('polePairs', '12')).not.toThrow();
    expect(currentSettings().polePairs).toBe('12');
  });

  it('drops a kept text that is no settings file and starts from the record as it is', () => {
    runRule('selectMotorType', null);
    const storage = new MemoryStorage();
    storage.items.set(sessionRecordKey, '{"motorType": "bldc"');
    keepRecordForTheWindow(storage as unknown as Storage);
    expect(currentSettings().motorType).toBe(null);
    expect(storage.getItem(sessionRecordKey)).toBe(exportSettings());
  });
});
