import { createMemo, For, Show, type JSX } from 'solid-js';
import { controlElement } from '../form/controlElement';
import { withoutColon } from '../form/model';
import { StatusRegion } from '../shell/StatusRegion';
import { createMissingList } from './missingList';
import './sketchStatus.css';

// Whether the sketch has every value the form asks for, by the form model's own decision (the
// one the companion server makes): the required settings that the shown controls leave unset,
// each a button that takes the focus to its field. It judges no value and marks nothing.
export function SketchStatus(): JSX.Element {
  const missing = createMissingList();
  // A new message for the live region whenever the list changes.
  const message = createMemo(
    () =>
      missing()
        .map((control) => control.field)
        .join(' ') || 'complete',
  );

  return (
    <StatusRegion message={message()} class="sketch-status">
      <Show when={missing().length > 0} fallback="All required settings are filled.">
        {'Missing: '}
        <For each={missing()}>
          {(control, index) => (
            <>
              {index() > 0 ? ', ' : ''}
              <button type="button" class="link-button" onClick={() => controlElement(control)?.focus()}>
                {withoutColon(control.label)}
              </button>
            </>
          )}
        </For>
      </Show>
    </StatusRegion>
  );
}
