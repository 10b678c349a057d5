import type { ArgumentKind } from '../../web/src/settings/types';

// What a value must look like where the sketch writes it as code, per kind of the library's
// argument (the core says which field is of which kind). Padding of spaces and tabs is fine.
const integer = String.raw`(?:0[xX][0-9a-fA-F]+|0[bB][01]+|0[0-7]*|[1-9]\d*)`;
const decimal = String.raw`(?:(?:\d+\.\d*|\.\d+)(?:[eE][+-]?\d+)?|\d+[eE][+-]?\d+)[fF]?`;
const number = `[+-]?(?:${decimal}|${integer})`;
const identifier = String.raw`[A-Za-z_]\w*`;
const character = String.raw`'(?:[ -&(-\[\]-~]|\\[nrtvbfa'"\\?]|\\x[0-9a-fA-F]{1,2}|\\[0-7]{1,3})'`;

interface KindRule {
  matches: (value: string, names: readonly string[]) => boolean;
  expected: (names: readonly string[]) => string;
}

const whole = (pattern: string) => new RegExp(`^(?:${pattern})$`);
const numberPattern = whole(number);
const pinPattern = whole(`${integer}|${identifier}`);
const characterPattern = whole(character);
const enumeratorPattern = whole(`${identifier}::${identifier}`);

const kinds: Record<ArgumentKind, KindRule> = {
  number: { matches: (v) => numberPattern.test(v), expected: () => 'a number, such as 7, -0.5, 1e-3 or 0x3FFF' },
  pin: { matches: (v) => pinPattern.test(v), expected: () => 'one pin: a pin number such as 9, or a pin name such as A0' },
  character: {
    matches: (v) => characterPattern.test(v),
    expected: () => "one character literal in single quotes, such as '\\t', ' ' or ';'",
  },
  'monitor-flags': {
    matches: (v, names) => whole(integer).test(v) || v.split('|').every((part) => names.includes(part.trim())),
    expected: (names) => `one or more of ${names.join(', ')} joined with "|", such as ${names.slice(0, 2).join(' | ')}`,
  },
  enumerator: { matches: (v) => enumeratorPattern.test(v), expected: () => 'an enumerator such as Direction::CW' },
};

// What the argument takes, in words.
export const expectedValue = (kind: ArgumentKind, names: readonly string[] = []): string => kinds[kind].expected(names);

// Undefined when the value fits, else what the argument takes.
export function valueProblem(kind: ArgumentKind, value: string, names: readonly string[] = []): string | undefined {
  const rule = kinds[kind];
  return rule.matches(value.replace(/^[ \t]+|[ \t]+$/g, ''), names) ? undefined : rule.expected(names);
}
