import type { BooleanFieldName, ChoiceFieldName, FieldName, OptionId, PredicateName } from '../../settings/types';
import type { Condition } from '../model/condition';

// The words in which the section tables state their visibility conditions. Each makes a
// small data object (see ../model/condition.ts); the predicates come from the core.

export const is = (predicate: PredicateName): Condition => ({ op: 'is', predicate });

export const fieldIs = <F extends ChoiceFieldName>(field: F, ...values: readonly OptionId<F>[]): Condition => ({
  op: 'fieldIs',
  field,
  values,
});

export const isSet = (field: FieldName): Condition => ({ op: 'isSet', field });

export const fieldNot = <F extends ChoiceFieldName>(field: F, value: OptionId<F>): Condition => ({ op: 'fieldNot', field, value });

export const isTrue = (field: BooleanFieldName): Condition => ({ op: 'isTrue', field });

export const anyOf = (...of: readonly Condition[]): Condition => ({ op: 'anyOf', of });

export const allOf = (...of: readonly Condition[]): Condition => ({ op: 'allOf', of });

export const not = (of: Condition): Condition => ({ op: 'not', of });

// The motor kinds that are driven with three half-bridges.
export const threePhase: Condition = anyOf(is('isBldc'), is('isHybrid'));
