import { createMemo, createReaction, createSignal, For, Show, type Accessor, type JSX } from 'solid-js';
import { controlElement } from '../form/controlElement';
import { missingControls, withoutColon, type FormControlInfo } from '../form/model';
import { pageRecord } from '../form/pageRecord';
import { afterFirstPaint } from '../shell/afterFirstPaint';
import { StatusRegion } from '../shell/StatusRegion';
import './sketchStatus.css';

const sameFields = (a: readonly FormControlInfo[], b: readonly FormControlInfo[]): boolean =>
  a.length === b.length && a.every((control, i) => control.field === b[i]?.field);

// The missing settings, found again once the page has shown a change of what they were read
// from, so that a keystroke into a required field only marks them stale on its way to the
// sketch. The view changes only when the list does.
function createMissingList(): Accessor<readonly FormControlInfo[]> {
  const [missing, setMissing] = createSignal<readonly FormControlInfo[]>([], { equals: sameFields });
  // Fires once at the first change of what `find` read, and is armed again by reading anew.
  const readAgain = createReaction(() => afterFirstPaint(() => readAgain(find)));
  const find = (): void => {
    setMissing(missingControls(pageRecord));
  };
  readAgain(find);
  return missing;
}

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
