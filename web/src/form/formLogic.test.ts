import { describe, expect, it } from 'vitest';
import { nextChoice } from './choice';
import { labelParts } from './labelText';
import { selectedIndex } from './selection';

describe('clicking an option', () => {
  it.each([
    ['a new option is chosen', 'bldc', 'stepper', true, 'stepper'],
    ['the checked option of a clearing group clears it', 'bldc', 'bldc', true, null],
    ['nothing chosen yet', null, 'bldc', true, 'bldc'],
    ['the checked option of a group that does not clear stays', 'blocking', 'blocking', false, 'blocking'],
    ['an odd imported value is replaced', { odd: 1 }, 'bldc', true, 'bldc'],
  ] as const)('%s', (_name, current, clicked, clears, expected) => {
    expect(nextChoice(current, clicked, clears)).toBe(expected);
  });
});

describe('selection of a list', () => {
  it.each([
    ['the value among the shown options', 'l298n', ['other', 'l298n'], 1],
    ['a value the list does not show', 'l298n', ['other', 'simplefocshield'], -1],
    ['a value that is no text', null, ['other'], -1],
    ['a number that looks like no option', 3, ['3'], -1],
  ] as const)('%s', (_name, value, shown, expected) => {
    expect(selectedIndex(value, shown)).toBe(expected);
  });
});

describe('label subscripts', () => {
  it.each([
    ['plain label', 'Pole pairs:', [{ text: 'Pole pairs:', sub: false }]],
    [
      'a subscript inside',
      '(K<sub>v</sub> rating):',
      [
        { text: '(K', sub: false },
        { text: 'v', sub: true },
        { text: ' rating):', sub: false },
      ],
    ],
    [
      'a subscript before the colon',
      'K<sub>I</sub>:',
      [
        { text: 'K', sub: false },
        { text: 'I', sub: true },
        { text: ':', sub: false },
      ],
    ],
    ['other markup stays text', '<b>x</b>', [{ text: '<b>x</b>', sub: false }]],
  ])('%s', (_name, label, parts) => {
    expect(labelParts(label)).toEqual(parts);
  });
});
