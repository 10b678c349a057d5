import { describe, expect, it } from 'vitest';
import { argumentNumberLexemes } from '../src/numberLexemes';

// The scan that keeps each number of a tool call's arguments as written, on lines JSON.parse
// accepts: only the members of params.arguments count, wherever else a number or the word
// "arguments" stands, and a name given twice keeps its last value, as JSON.parse does.
describe('the numbers of params.arguments as written', () => {
  // prettier-ignore
  it.each<[string, string, Record<string, string>]>([
    ['plain members', '{"id":1,"params":{"name":"t","arguments":{"a":1.0,"b":"1.0","c":-1E+2}}}', { a: '1.0', c: '-1E+2' }],
    ['spaces everywhere', ' { "params" : { "arguments" : { "a" : 12345678901234567890 , "b" : 0.50 } } } ', { a: '12345678901234567890', b: '0.50' }],
    ['nested values skipped', '{"params":{"arguments":{"x":{"y":1},"z":[2,{"w":3}],"a":4}}}', { a: '4' }],
    ['quotes and braces inside strings', '{"params":{"arguments":{"s":"a\\\\\\"}{\\"","t":"\\\\","a":5}}}', { a: '5' }],
    ['"arguments" elsewhere', '{"arguments":{"a":1},"params":{"meta":{"arguments":{"b":2}},"arguments":{"c":3}}}', { c: '3' }],
    ['a name given twice', '{"params":{"arguments":{"a":1,"a":"x","b":2,"b":2.0}}}', { b: '2.0' }],
    ['params given twice', '{"params":{"arguments":{"a":1}},"params":{"arguments":{"b":2}}}', { b: '2' }],
    ['escaped names', '{"params":{"arguments":{"p\\u006fle":7.0}}}', { pole: '7.0' }],
    ['no arguments object', '{"params":{"arguments":[1,2]}}', {}],
  ])('%s', (_what, line, expected) => {
    JSON.parse(line); // every case is a line the transport has accepted
    expect(Object.fromEntries(argumentNumberLexemes(line))).toEqual(expected);
  });
});
