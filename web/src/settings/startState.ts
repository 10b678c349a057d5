import type { Core } from './core';
import type { Changes, FieldSchema, Predicates } from './types';

// What a fresh core answers before any change, and the code panel's markup of its sketch,
// recorded when the page is built: the prerender writes it into the index document. The page
// starts from it instead of asking the core, whose first calls are slow (the browser compiles
// each of the core's functions when it is first called), so the code panel is filled as soon
// as the page script runs; the core is asked from the first change on.
export interface StartState {
  // The core's file the answers came from; the state is used only with that file.
  readonly coreFile: string;
  readonly schema: readonly FieldSchema[];
  readonly values: Changes;
  readonly predicates: Predicates;
  readonly sketch: string;
  readonly markup: string;
}

export const startStateElementId = 'start-state';

export type FreshCoreAnswers = Pick<StartState, 'schema' | 'values' | 'predicates' | 'sketch'>;

// The answers of a core that nothing has changed yet.
export function freshCoreAnswers(core: Core): FreshCoreAnswers {
  return { schema: core.schema(), values: core.values(), predicates: core.predicates(), sketch: core.generate() };
}

// A data block for the document's head; "<" is escaped so the text cannot end the element.
export function startStateMarkup(state: StartState): string {
  const json = JSON.stringify(state).replace(/</g, '\\u003c');
  return `<script type="application/json" id="${startStateElementId}">${json}</script>`;
}

// The state the document carries for this core file, if any. A block that is missing, odd or
// recorded with another core file is ignored: the page then asks the core.
export function readStartState(coreFile: string): StartState | undefined {
  const element = typeof document === 'undefined' ? null : document.getElementById(startStateElementId);
  if (!element?.textContent) return undefined;
  try {
    const state = JSON.parse(element.textContent) as StartState;
    const complete =
      state.coreFile === coreFile &&
      Array.isArray(state.schema) &&
      isRecord(state.values) &&
      isRecord(state.predicates) &&
      typeof state.sketch === 'string' &&
      typeof state.markup === 'string';
    return complete ? state : undefined;
  } catch {
    return undefined;
  }
}

function isRecord(value: unknown): boolean {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
