import { Show, type JSX } from 'solid-js';
import { statusSummary } from './statusLine';
import { createStatusParts } from './statusParts';
import './sketchStatus.css';

// The status line sits below the whole form, out of view while it is filled in, so the top of
// the form says it in short: how many settings are missing and how many values will not
// compile, a link to the status line's list.
// The status line is the live region; this copy is not announced a second time.
export function StatusSummary(): JSX.Element {
  const parts = createStatusParts();
  const toList = (): void => {
    const first = document.querySelector<HTMLElement>('.sketch-status button');
    first?.scrollIntoView({ block: 'center' });
    first?.focus();
  };
  return (
    <p class="status-summary" data-block="status-summary">
      <Show when={parts().missing.length + parts().problems.length > 0} fallback={statusSummary(parts())}>
        <button type="button" class="link-button" onClick={toList}>
          {statusSummary(parts())}
        </button>
      </Show>
    </p>
  );
}
