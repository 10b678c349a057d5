import { Show, type JSX } from 'solid-js';
import { createMissingList } from './missingList';
import './sketchStatus.css';

// The status line sits below the whole form, out of view while it is filled in, so the top of
// the form says it in short: how many settings are missing, a link to the status line's list.
// The status line is the live region; this copy is not announced a second time.
export function StatusSummary(): JSX.Element {
  const missing = createMissingList();
  const toList = (): void => {
    const first = document.querySelector<HTMLElement>('.sketch-status button');
    first?.scrollIntoView({ block: 'center' });
    first?.focus();
  };
  return (
    <p class="status-summary" data-block="status-summary">
      <Show when={missing().length > 0} fallback="All required settings are filled.">
        <button type="button" class="link-button" onClick={toList}>
          {missing().length === 1 ? '1 setting missing' : `${missing().length} settings missing`}
        </button>
      </Show>
    </p>
  );
}
