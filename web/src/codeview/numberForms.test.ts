import { describe, expect, it } from 'vitest';
import { numberForms } from './cppGrammar';

// The number forms as a reader of C++ literals spells them, each digit with an optional
// apostrophe before it. The grammar spells its digit sequences as runs instead; the two must
// find the same match, with the same groups, wherever the engine tries them.
const readable = {
  float:
    "[+-]?(?:(?:[0-9](?:'?[0-9])*\\.(?:[0-9](?:'?[0-9])*)?|\\.[0-9](?:'?[0-9])*)(?:[Ee][+-]?[0-9](?:'?[0-9])*)?" +
    "|[0-9](?:'?[0-9])*[Ee][+-]?[0-9](?:'?[0-9])*" +
    "|0[Xx](?:[0-9A-Fa-f](?:'?[0-9A-Fa-f])*(?:\\.(?:[0-9A-Fa-f](?:'?[0-9A-Fa-f])*)?)?|\\.[0-9A-Fa-f](?:'?[0-9A-Fa-f])*)[Pp][+-]?[0-9](?:'?[0-9])*)" +
    '(?:[Ff](?:16|32|64|128)?|(BF|bf)16|[Ll]|)',
  integer:
    "[+-]?\\b(?:0[Bb][01](?:'?[01])*|0[Xx][0-9A-Fa-f](?:'?[0-9A-Fa-f])*|0(?:'?[0-7])*|[1-9](?:'?[0-9])*)" +
    '(?:[Uu](?:LL?|ll?)|[Uu][Zz]?|(?:LL?|ll?)[Uu]?|[Zz][Uu]|)',
};

// Every match of `source` tried at each position of `text`, as the engine tries it: where it
// starts, what it takes and its groups.
function matchesAt(source: string, text: string): string[] {
  const pattern = new RegExp(source, 'gm');
  return Array.from(text, (_, at) => {
    pattern.lastIndex = at;
    const found = pattern.exec(text);
    return JSON.stringify(found && [found.index, ...found]);
  });
}

// A small seeded generator, so a failure names a text that fails again.
function texts(count: number, seed: number): string[] {
  let state = seed;
  const next = (): number => {
    state = (state * 1103515245 + 12345) & 0x7fffffff;
    return state;
  };
  const alphabet = "0123456789'.eExXpPbBfFlLuUzZ+-aA8 ";
  return Array.from({ length: count }, () => Array.from({ length: 1 + (next() % 14) }, () => alphabet[next() % alphabet.length]).join(''));
}

const literals = ["1'000", '0x1.8p3', '0x1p-2f', '.5e-3f', "0b1'01u", '0189', "1''2.5", '017ULL', '2.bf16', '+7', 'x123.5'];

describe('number forms', () => {
  it.each(['float', 'integer'] as const)('%s: the same matches as digit by digit, on literals and random texts', (form) => {
    for (const text of [...literals, ...texts(20000, 7)]) {
      expect(matchesAt(numberForms[form], text), text).toEqual(matchesAt(readable[form], text));
    }
  });
});
