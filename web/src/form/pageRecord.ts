import { currentSettings, settingsPredicates } from '../settings/currentSettings';
import { holds, type Condition, type RecordReader } from './model/condition';

// The shared record as the conditions read it. Every read is a signal read, so a view that
// evaluates a condition is re-run exactly when a field or predicate it asked about changes.
export const pageRecord: RecordReader = {
  field: (name) => currentSettings()[name],
  predicate: (name) => settingsPredicates()[name],
};

export const shows = (condition: Condition | undefined): boolean => holds(condition, pageRecord);
