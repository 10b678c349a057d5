import { expect } from 'vitest';
import type { Core } from '../settings/core';
import { choiceOptions, fieldKinds, type ChoiceFieldName } from '../settings/types';

// Texts for checking the highlighter against itself: sketches the generator writes for random
// records, the same with pieces inserted, and made-up texts that meet every part of the grammar.

// The values the form offers for each choice field; null clears the ones that may be empty.
export const choiceValues: Record<string, readonly (string | null)[]> = Object.fromEntries(
  Object.entries(choiceOptions).map(([field, ids]) => [
    field,
    fieldKinds[field as ChoiceFieldName] === 'choice-or-null' ? [...ids, null] : ids,
  ]),
);

// Typical field values first, then texts that the sketch copies verbatim and that meet every
// part of the grammar.
export const usualTexts = ['7', '12', '0.5', '-1.5e3', 'A0', 'PA8', "1'000", '0x1F', 'Direction::CW', '_PB3', '20', ''];
// prettier-ignore
export const oddTexts = [
  'x<y', 'a&b', '"', "'", '\\', '//c', '/*', '*/', '#define', 'int f(', '(', ')', '{', ';', '=',
  'std::vector<int>', 'R"(', 'u8"s"', ' ', '\t', 'TODO:', 'return', 'uint8_t', 'true', 'é', '</',
  '<b>', 'struct S s(', 'decltype(auto) f(', 'a::b c(',
];

// Pieces for edits and made-up texts: words, qualifiers, brackets and literal starts.
// prettier-ignore
export const pieces = [
  'struct', 'structure', 'decltype(auto)', 'decltype', '::', '<', '>', '<int>', '(', ')', '{', '}', ';', '=', '*',
  '&', ' ', '\n', '\t', 'int', 'void', 'f', 'a1', '_x', '9', 'x', '"', "'", '//', '/*', '*/', '#', 'vector', 'map',
  'if', 'for', 'forward', 'while', 'switch', 'return', 'new', 'else', 'class', 'enum', 'uint8_t', ':', ',', '.',
  '\\', 'R"(', ')"', 'TODO:', 'std', 'Foo', '0x1F', '1.5e3f', '-2', '<<', '</', 'template', 'operator', 'const',
  'static', 'and_eq', 'NULL', '_Pragma',
];

// A fixed sequence of pseudo-random numbers in [0, 1), so every run checks the same texts.
export function numbers(seed: number): () => number {
  let state = seed >>> 0;
  return () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0) / 2 ** 32;
}

export function pick<T>(next: () => number, from: readonly T[]): T {
  return from[Math.floor(next() * from.length)] as T;
}

export function madeUpText(next: () => number, maxPieces: number): string {
  let text = '';
  const count = 1 + Math.floor(next() * maxPieces);
  for (let i = 0; i < count; i++) text += pick(next, pieces);
  return text;
}

// Texts shaped like the start of a declaration, to meet every branch of the head's pattern:
// words with and without qualifiers and template arguments, words the pattern refuses,
// separators, then a name and "(" or something else.
// prettier-ignore
const headWords = [
  'int', 'Foo', 'x1', '_x', '__', '9a', 'a9', 'struct', 'structure', 'xstruct', 'decltype', 'decltype(auto)',
  'decltype(auto', 'a::b', '_a::b', 'a::_b', '_a::_b', 'a::b::c', '::a', 'a::', 'std::vector<int>', 'T<a b>',
  'T<a<b>>', 'T<>', 'T<\n>', 'é', 'A_1',
];
const headSeparators = [' ', '  ', '*', '&', '* ', ' & ', '\n', '\t', '', ':', '.', ','];
const headEnds = ['(', ' (', '\n(', '', ')', ';', '{', '<', '::('];

export function headShapedText(next: () => number): string {
  let text = next() < 0.3 ? pick(next, pieces) : '';
  const words = 1 + Math.floor(next() * 4);
  for (let i = 0; i < words; i++) text += pick(next, headWords) + pick(next, headSeparators);
  return text + pick(next, headWords) + pick(next, headEnds);
}

export function generatedSketches(core: Core, records: number): string[] {
  const next = numbers(1);
  const sketches = new Set<string>();
  for (let i = 0; i < records; i++) {
    const record: Record<string, unknown> = {};
    for (const field of core.schema()) {
      const choices = choiceValues[field.name];
      if (choices) record[field.name] = pick(next, choices);
      else if (field.kind === 'boolean') record[field.name] = next() < 0.5;
      else if (next() < 0.5) record[field.name] = next() < 0.7 ? pick(next, usualTexts) : pick(next, oddTexts) + pick(next, usualTexts);
    }
    expect(core.importText(JSON.stringify(record)).status).toBe('imported');
    sketches.add(core.generate());
  }
  return [...sketches];
}

export function editedTexts(sketches: readonly string[]): string[] {
  const next = numbers(2);
  return sketches.map((sketch) => {
    let text = sketch;
    for (let i = 0; i < 5; i++) {
      const at = Math.floor(next() * text.length);
      text = text.slice(0, at) + pick(next, pieces) + text.slice(at);
    }
    return text;
  });
}
