import { createMemo, For, Show, type JSX } from 'solid-js';
import { controlElement } from '../form/controlElement';
import { withoutColon, type FormControlInfo } from '../form/model';
import { StatusRegion } from '../shell/StatusRegion';
import { filledText, problemsLead } from './statusLine';
import { createStatusParts } from './statusParts';
import './sketchStatus.css';

// Whether the sketch has every value the form asks for and every value compiles, by the form
// model's decision and the core's value check (the ones the companion server makes): the
// required settings that the shown controls leave unset, then the values that will not
// compile with the core's reason, each name a button that takes the focus to its field. It
// judges nothing in the form itself and marks nothing there.
export function SketchStatus(): JSX.Element {
  const parts = createStatusParts();
  // A new message for the live region whenever what it says changes.
  const message = createMemo(() => {
    const { missing, problems } = parts();
    return [...missing.map((c) => c.field), ...problems.map((p) => `${p.name}:${p.reason}`)].join(' ') || 'complete';
  });
  const link = (control: FormControlInfo | undefined, name: string): JSX.Element =>
    control ? (
      <button type="button" class="link-button" onClick={() => controlElement(control)?.focus()}>
        {name}
      </button>
    ) : (
      name
    );

  return (
    <StatusRegion message={message()} class="sketch-status">
      <Show when={parts().missing.length + parts().problems.length > 0} fallback={filledText}>
        <Show when={parts().missing.length > 0}>
          {'Missing: '}
          <For each={parts().missing}>
            {(control, index) => (
              <>
                {index() > 0 ? ', ' : ''}
                {link(control, withoutColon(control.label))}
              </>
            )}
          </For>
        </Show>
        <Show when={parts().problems.length > 0}>
          {problemsLead(parts())}
          <For each={parts().problems}>
            {(problem, index) => (
              <>
                {index() > 0 ? ', ' : ''}
                {link(problem.control, problem.name)}
                {` (${problem.reason})`}
              </>
            )}
          </For>
          {'.'}
        </Show>
      </Show>
    </StatusRegion>
  );
}
