import { requiredControlIds } from '../model';

// Marks a control whose value the sketch needs, by the form model's own list: screen readers at
// their default settings do not speak the brackets of an optional label.
export const ariaRequired = (controlId: string): 'true' | undefined => (requiredControlIds.has(controlId) ? 'true' : undefined);
