import { describe, expect, it } from 'vitest';
import { historyKey } from './undoKeys';

const press = (key: string, mods: { ctrl?: boolean; meta?: boolean; shift?: boolean; alt?: boolean } = {}) =>
  historyKey({ key, ctrlKey: mods.ctrl ?? false, metaKey: mods.meta ?? false, shiftKey: mods.shift ?? false, altKey: mods.alt ?? false });

describe('history keys', () => {
  it.each([
    ['Ctrl+Z', press('z', { ctrl: true }), 'undo'],
    ['Ctrl+Z with Caps Lock', press('Z', { ctrl: true }), 'undo'],
    ['Cmd+Z', press('z', { meta: true }), 'undo'],
    ['Ctrl+Shift+Z', press('Z', { ctrl: true, shift: true }), 'redo'],
    ['Ctrl+Y', press('y', { ctrl: true }), 'redo'],
    ['Z alone', press('z'), undefined],
    ['Shift+Z', press('Z', { shift: true }), undefined],
    ['Ctrl+Alt+Z', press('z', { ctrl: true, alt: true }), undefined],
    ['Ctrl+Shift+Y', press('Y', { ctrl: true, shift: true }), undefined],
    ['Ctrl+X', press('x', { ctrl: true }), undefined],
  ])('%s gives %s', (_name, got, expected) => {
    expect(got).toBe(expected);
  });
});
