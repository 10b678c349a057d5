import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ProjectOptions } from '../../settings/types';
import {
  initialChoice,
  offeredChoice,
  projectBoardStorageKey,
  projectKindStorageKey,
  projectNameStorageKey,
  rememberChoice,
} from './projectChoice';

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
    ['nothing stored, nothing suggested', {}, null, { board: 'uno', kind: 'arduino', name: 'motoquill_sketch' }],
    [
      'the last saved choice',
      { [projectBoardStorageKey]: 'bg431besc1', [projectKindStorageKey]: 'platformio', [projectNameStorageKey]: 'esc_bot' },
      null,
      { board: 'bg431besc1', kind: 'platformio', name: 'esc_bot' },
    ],
    [
      'the suggested board over the stored one',
      { [projectBoardStorageKey]: 'uno' },
      'bg431besc1',
      { board: 'bg431besc1', kind: 'arduino', name: 'motoquill_sketch' },
    ],
    [
      'stored values no longer offered passed over, an empty name given the default',
      { [projectBoardStorageKey]: 'esp32', [projectKindStorageKey]: 'zip', [projectNameStorageKey]: '' },
      null,
      { board: 'uno', kind: 'arduino', name: 'motoquill_sketch' },
    ],
  ])('%s', (_what, stored, suggested, expected) => {
    vi.stubGlobal('localStorage', storageWith(stored));
    expect(initialChoice(options(suggested))).toEqual(expected);
  });

  it('starts and saves without local storage, or with one that refuses', () => {
    expect(initialChoice(options(null))).toEqual({ board: 'uno', kind: 'arduino', name: 'motoquill_sketch' });
    vi.stubGlobal('localStorage', {
      getItem: () => {
        throw new Error('denied');
      },
      setItem: () => {
        throw new Error('denied');
      },
    });
    expect(initialChoice(options(null))).toEqual({ board: 'uno', kind: 'arduino', name: 'motoquill_sketch' });
    expect(() => rememberChoice({ board: 'uno', kind: 'arduino', name: 'x' })).not.toThrow();
  });
});

describe('a choice the table does not hold', () => {
  it.each([
    ['both offered', { board: 'bg431besc1', kind: 'platformio', name: 'a' }, { board: 'bg431besc1', kind: 'platformio', name: 'a' }, false],
    ['an unknown board', { board: 'due', kind: 'platformio', name: 'a' }, { board: 'uno', kind: 'platformio', name: 'a' }, true],
    ['an unknown kind', { board: 'bg431besc1', kind: 'zip', name: 'a' }, { board: 'bg431besc1', kind: 'arduino', name: 'a' }, true],
  ])('%s', (_what, choice, expected, replaced) => {
    expect(offeredChoice(options(null), choice)).toEqual({ choice: expected, replaced });
  });
});
