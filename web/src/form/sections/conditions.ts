import { currentSettings, settingsPredicates } from '../../settings/currentSettings';
import type { PredicateName } from '../../settings/types';
import type { Condition } from '../formSpec';

// The words in which the section tables state their visibility conditions. The predicates
// come from the core; only the form's own field comparisons are written here.

export const is =
  (name: PredicateName): Condition =>
  () =>
    settingsPredicates()[name];

export const fieldIs =
  (field: string, ...values: readonly string[]): Condition =>
  () => {
    const value = currentSettings()[field];
    return typeof value === 'string' && values.includes(value);
  };

// Set: neither null nor the empty text (an imported odd value counts as set).
export const isSet =
  (field: string): Condition =>
  () => {
    const value = currentSettings()[field];
    return value !== null && value !== '';
  };

export const fieldNot =
  (field: string, value: string): Condition =>
  () =>
    currentSettings()[field] !== value;

export const isTrue =
  (field: string): Condition =>
  () =>
    currentSettings()[field] === true;

export const anyOf =
  (...conditions: readonly Condition[]): Condition =>
  () =>
    conditions.some((condition) => condition());

export const allOf =
  (...conditions: readonly Condition[]): Condition =>
  () =>
    conditions.every((condition) => condition());

export const not =
  (condition: Condition): Condition =>
  () =>
    !condition();

// The motor kinds that are driven with three half-bridges.
export const threePhase: Condition = anyOf(is('isBldc'), is('isHybrid'));
