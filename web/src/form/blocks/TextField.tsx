import { createEffect, createSignal, For, Show, untrack, type JSX } from 'solid-js';
import { markedNames } from '../../codeview/markedCharacters';
import { markedKinds } from '../../codeview/markedKinds';
import { currentSettings, endRun, writeText } from '../../settings/currentSettings';
import { overLimitRefusal } from '../../settings/overLimit';
import { StatusRegion } from '../../shell/StatusRegion';
import type { TextFieldSpec } from '../formSpec';
import { describedBy, HelpText } from './HelpText';
import { intendedText } from './intendedText';
import './fieldRefusal.css';
import './longValue.css';
import { longValueCharacters, longValueClass } from './longValue';
import { ariaRequired } from './required';
import { LabelText } from './LabelText';

// A one-line text field that writes its whole text to its field on every edit, exactly as
// typed, and shows the field's value whenever something else changes it.
export function TextField(props: { spec: TextFieldSpec }): JSX.Element {
  let input: HTMLInputElement | undefined;
  let ownEdit = false;
  const text = () => {
    const value = currentSettings()[props.spec.field];
    return typeof value === 'string' ? value : '';
  };

  // The field being typed in is never rewritten by its own edit, so the cursor stays put.
  createEffect(() => {
    const value = text();
    if (!ownEdit && input && input.value !== value) input.value = value;
  });

  // A refused edit is told beside the field too, where the user is looking; each refusal is a
  // new message for the live region. The next edit the record takes clears it.
  const [refusal, setRefusal] = createSignal<{ text: string } | undefined>(undefined);
  // The text an insertion meant to leave, until its input event (or the lack of one) is seen.
  let intended: string | undefined;

  const write = (typed: string): void => {
    ownEdit = true;
    let kept = true;
    try {
      kept = writeText(props.spec.field, typed);
    } finally {
      ownEdit = false;
    }
    setRefusal(kept ? undefined : { text: untrack(overLimitRefusal) ?? '' });
    // Past the settings-file limit the record keeps its value, and so does the field.
    if (!kept && input) input.value = text();
  };

  const onBeforeInput = (event: InputEvent & { currentTarget: HTMLInputElement }): void => {
    const field = event.currentTarget;
    intended = intendedText(field, event);
    if (intended === undefined) return;
    // An insertion the engine cut to nothing sends no input event at all.
    const awaited = intended;
    setTimeout(() => {
      if (intended !== awaited) return;
      intended = undefined;
      if (awaited.length > field.value.length) write(awaited);
    });
  };

  const onInput = (event: InputEvent & { currentTarget: HTMLInputElement }): void => {
    const arrived = event.currentTarget.value;
    const whole = intended;
    intended = undefined;
    // Shorter than the insertion meant: the engine cut it, and the cut must not reach the record.
    write(whole !== undefined && whole.length > arrived.length ? whole : arrived);
  };

  const label = (
    <label for={props.spec.id} title={props.spec.pair === false ? props.spec.tooltip : undefined}>
      <LabelText text={props.spec.label} />
    </label>
  );
  const field = (
    <input
      type="text"
      id={props.spec.id}
      ref={input}
      value={untrack(text)}
      classList={{ [longValueClass]: text().length >= longValueCharacters }}
      title={props.spec.pair === false ? props.spec.tooltip : undefined}
      aria-required={ariaRequired(props.spec.id)}
      aria-describedby={props.spec.pair === false ? undefined : describedBy(props.spec.id, props.spec.tooltip)}
      style={props.spec.width ? { width: props.spec.width } : undefined}
      onBeforeInput={onBeforeInput}
      onInput={onInput}
      // Typing in a field is one undo step until the field loses the focus.
      onBlur={() => endRun()}
    />
  );

  // A field cannot show where a bidirectional control reorders its text, nor characters that
  // show as nothing, so the ones it holds are named beside it, as the code panel names them in
  // place: one note per kind.
  const note = (
    <For each={markedKinds}>
      {(kind) => {
        const names = () => markedNames(kind, text());
        return (
          <Show when={names().length > 0}>
            <span class={kind.noteClass} title={kind.noteTitle}>
              {names().join(' ')}
            </span>
          </Show>
        );
      }}
    </For>
  );

  const refusalNote = (
    <StatusRegion message={refusal()} class="field-refusal">
      {refusal()?.text}
    </StatusRegion>
  );

  if (props.spec.pair === false) {
    return (
      <>
        {label} {field}
        {note}
        {refusalNote}
      </>
    );
  }
  return (
    <span class="field-pair" title={props.spec.tooltip}>
      {label} {field}
      {note}
      {refusalNote}
      <HelpText controlId={props.spec.id} text={props.spec.tooltip} />
    </span>
  );
}
