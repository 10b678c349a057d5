import { describe, expect, it } from 'vitest';
import { readCoreTables } from './coreTables.mjs';

const tables = {
  'field_kinds.inc':
    'MQ_FIELD_KIND(Text, "text")\nMQ_FIELD_KIND(Choice, "choice")\nMQ_FIELD_KIND(ChoiceOrNull, "choice-or-null")\nMQ_FIELD_KIND(Boolean, "boolean")\n',
  'fields.inc': '// comment\nMQ_FIELD(motorType, ChoiceOrNull, "")\n\nMQ_FIELD(polePairs, Text, "")\nMQ_FIELD(commander, Boolean, "")\n',
  'rules.inc': 'MQ_RULE(selectMotorType, Choice)\nMQ_RULE(setCommander, Boolean)\n',
  'predicates.inc': 'MQ_PREDICATE(hasMotor)\n',
  // A call the formatter wrapped onto two lines.
  'options.inc': 'MQ_OPTIONS(motorType, "bldc",\n           "stepper")\n',
};
const read =
  (changes = {}) =>
  (name) =>
    ({ ...tables, ...changes })[name];

describe("the core's tables as page types", () => {
  it('reads fields, rules, predicates and options in their order', () => {
    expect(readCoreTables(read())).toEqual({
      kinds: ['text', 'choice', 'choice-or-null', 'boolean'],
      fields: [
        { name: 'motorType', kind: 'choice-or-null' },
        { name: 'polePairs', kind: 'text' },
        { name: 'commander', kind: 'boolean' },
      ],
      rules: [
        { name: 'selectMotorType', kind: 'choice' },
        { name: 'setCommander', kind: 'boolean' },
      ],
      predicates: ['hasMotor'],
      options: [{ field: 'motorType', ids: ['bldc', 'stepper'] }],
    });
  });

  // prettier-ignore
  it.each([
    ['a line that is no call of the macro', { 'fields.inc': 'MQ_FIELD(motorType, ChoiceOrNull, "")\n#define X\n' }, /fields\.inc:2: expected MQ_FIELD/],
    ['an unknown field kind', { 'fields.inc': 'MQ_FIELD(motorType, Number, "")\n' }, /unknown kind Number/],
    ['an unknown rule kind', { 'rules.inc': 'MQ_RULE(selectMotorType, Text)\n' }, /unknown kind Text/],
    ['a choice field without options', { 'options.inc': '' }, /choice fields in order are motorType/],
    ['options of a field that is no choice', { 'options.inc': 'MQ_OPTIONS(motorType, "bldc")\nMQ_OPTIONS(polePairs, "7")\n' }, /lists motorType, polePairs/],
    ['an identifier that is no plain literal', { 'options.inc': 'MQ_OPTIONS(motorType, bldc)\n' }, /no plain string literal/],
  ])('rejects %s', (_name, changes, message) => {
    expect(() => readCoreTables(read(changes))).toThrow(message);
  });
});
