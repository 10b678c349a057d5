import { choiceOptions } from '../../web/src/form/model';
import type { Condition, PredicateName } from './formModel';
import type { Setting } from './settingsCatalog';

// The core's predicates as conditions on the arguments that decide them, so that a
// description can say them in those arguments' words (a test holds each against the core).
export const predicateConditions: Record<PredicateName, Condition> = {
  hasMotor: { op: 'isSet', field: 'motorType' },
  isBldc: { op: 'fieldIs', field: 'motorType', values: ['bldc'] },
  isStepper: { op: 'fieldIs', field: 'motorType', values: ['stepper'] },
  isHybrid: { op: 'fieldIs', field: 'motorType', values: ['hybrid'] },
  hasSensor: {
    op: 'allOf',
    of: [
      { op: 'isSet', field: 'sensorType' },
      { op: 'fieldNot', field: 'sensorType', value: 'nones' },
    ],
  },
  hasCurrentSense: {
    op: 'anyOf',
    of: [
      { op: 'fieldNot', field: 'currentBoard', value: 'other' },
      { op: 'fieldIs', field: 'currentSenseType', values: ['inline', 'lowside'] },
    ],
  },
};

// The conditions that must all hold, with the conjunctions on one choice said once: "A is one
// of S and A is one of T" is "A is one of S∩T"; "A is set" or "A is not v" beside it narrow it.
function merged(conditions: readonly Condition[]): Condition[] {
  const flat: Condition[] = [];
  const add = (c: Condition) => {
    const expanded = c.op === 'is' ? predicateConditions[c.predicate] : c;
    if (expanded.op === 'allOf') expanded.of.forEach(add);
    else flat.push(expanded);
  };
  conditions.forEach(add);
  const chosen = new Map<string, string[]>();
  for (const c of flat)
    if (c.op === 'fieldIs')
      chosen.set(
        c.field,
        (chosen.get(c.field) ?? c.values.slice()).filter((v) => c.values.includes(v)),
      );
  for (const c of flat)
    if (c.op === 'fieldNot' && chosen.has(c.field))
      chosen.set(
        c.field,
        chosen.get(c.field)!.filter((v) => v !== c.value),
      );
  const out: Condition[] = [];
  for (const c of flat) {
    const field = 'field' in c ? c.field : undefined;
    if (field === undefined || !chosen.has(field) || (c.op !== 'fieldIs' && c.op !== 'fieldNot' && c.op !== 'isSet')) out.push(c);
    else if (!out.some((o) => o.op === 'fieldIs' && o.field === field))
      out.push({ op: 'fieldIs', field: field as never, values: chosen.get(field)! });
  }
  return out;
}

const quoted = (values: readonly string[]): string => {
  const each = values.map((value) => `"${value}"`);
  return each.length === 1 ? each[0]! : `one of ${each.join(', ')}`;
};

function words(condition: Condition, nested: boolean): string {
  const group = (text: string) => (nested ? `(${text})` : text);
  switch (condition.op) {
    case 'is':
      return words(predicateConditions[condition.predicate], nested);
    case 'fieldIs': {
      const all = choiceOptions[condition.field];
      if (condition.values.length === all.length && all.every((id) => condition.values.includes(id))) return `${condition.field} is set`;
      return `${condition.field} is ${quoted(condition.values)}`;
    }
    case 'fieldNot':
      return `${condition.field} is not "${condition.value}"`;
    case 'isSet':
      return `${condition.field} is set`;
    case 'isTrue':
      return `${condition.field} is true`;
    case 'anyOf':
      return group(condition.of.map((each) => words(each, true)).join(' or '));
    case 'allOf':
      return group(condition.of.map((each) => words(each, true)).join(' and '));
    case 'not':
      return `not ${words(condition.of, true)}`;
  }
}

// When all the conditions hold, in words; undefined for none (always).
export function conditionsText(conditions: readonly Condition[]): string | undefined {
  const all = merged(conditions);
  if (all.length === 0) return undefined;
  return all.map((condition) => words(condition, all.length > 1)).join(' and ');
}

// When the form shows the setting, from the conditions of each of its controls; undefined
// when one of them always shows.
export function appliesWhen(setting: Setting): string | undefined {
  const each = setting.entries.map((entry) => conditionsText(entry.path));
  if (each.some((text) => text === undefined)) return undefined;
  return [...new Set(each)].join('; or when ');
}
