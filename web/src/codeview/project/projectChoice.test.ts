import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ProjectOptions } from '../../settings/types';
import { initialChoice, projectBoardStorageKey, projectKindStorageKey, rememberChoice } from './projectChoice';

const options = (suggestedBoard: string | null): ProjectOptions => ({
  boards: [
    { id: 'uno', name: 'Arduino UNO' },
    { id: 'bg431besc1', name: 'B-G431B-ESC1' },
  ],
  kinds: [
    { id: 'arduino', label: 'Arduino sketch folder' },
    { id: 'platformio', label: 'PlatformIO project' },
  ],
  defaultName: 'motoquill_sketch',
  checksHeading: 'Checks for this board',
  noFindings: 'No pin problems found for this board.',
  suggestedBoard,
});

function storageWith(values: Record<string, string>): Storage {
  const map = new Map(Object.entries(values));
  return {
    getItem: (key: string) => map.get(key) ?? null,
    setItem: (key: string, value: string) => void map.set(key, value),
  } as Storage;
}

afterEach(() => vi.unstubAllGlobals());

describe('the choice the dialog starts with', () => {
  it.each([
    ['nothing stored, nothing suggested', {}, null, { board: 'uno', kind: 'arduino' }],
    [
      'the last saved choice',
      { [projectBoardStorageKey]: 'bg431besc1', [projectKindStorageKey]: 'platformio' },
      null,
      { board: 'bg431besc1', kind: 'platformio' },
    ],
    [
      'the suggested board over the stored one',
      { [projectBoardStorageKey]: 'uno' },
      'bg431besc1',
      { board: 'bg431besc1', kind: 'arduino' },
    ],
    [
      'stored values no longer offered passed over',
      { [projectBoardStorageKey]: 'esp32', [projectKindStorageKey]: 'zip' },
      null,
      { board: 'uno', kind: 'arduino' },
    ],
  ])('%s', (_what, stored, suggested, expected) => {
    vi.stubGlobal('localStorage', storageWith(stored));
    expect(initialChoice(options(suggested))).toEqual(expected);
  });

  it('starts and saves without local storage, or with one that refuses', () => {
    expect(initialChoice(options(null))).toEqual({ board: 'uno', kind: 'arduino' });
    vi.stubGlobal('localStorage', {
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {
        throw new Error('denied');
      },
    });
    expect(initialChoice(options(null))).toEqual({ board: 'uno', kind: 'arduino' });
    expect(() => rememberChoice({ board: 'uno', kind: 'arduino' })).not.toThrow();
  });
});
