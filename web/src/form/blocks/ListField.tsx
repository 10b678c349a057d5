import { createEffect, For, type JSX } from 'solid-js';
import { currentSettings, endRun, writeText } from '../../settings/currentSettings';
import type { ListFieldSpec } from '../formSpec';
import { selectedIndex } from '../selection';
import { describedBy, HelpText } from './HelpText';
import { LabelText } from './LabelText';
import { ariaRequired } from './required';

// A drop-down list in the settings area whose entry value is written straight into a text
// field, with no rule.
export function ListField(props: { spec: ListFieldSpec }): JSX.Element {
  let select: HTMLSelectElement | undefined;
  createEffect(() => {
    const index = selectedIndex(
      currentSettings()[props.spec.field] ?? null,
      props.spec.entries.map((entry) => entry.value),
    );
    if (select) select.selectedIndex = index;
  });
  return (
    <span class="field-pair" title={props.spec.tooltip}>
      <label for={props.spec.id}>
        <LabelText text={props.spec.label} />
      </label>{' '}
      <select
        id={props.spec.id}
        ref={select}
        aria-required={ariaRequired(props.spec.id)}
        aria-describedby={describedBy(props.spec.id, props.spec.tooltip)}
        onChange={(event) => {
          // Past the settings-file limit the record keeps its value, and so does the list.
          if (!writeText(props.spec.field, event.currentTarget.value)) {
            event.currentTarget.selectedIndex = selectedIndex(
              currentSettings()[props.spec.field] ?? null,
              props.spec.entries.map((entry) => entry.value),
            );
          }
          // Each choice from the list is an undo step of its own.
          endRun();
        }}
      >
        <For each={props.spec.entries}>{(entry) => <option value={entry.value}>{entry.text}</option>}</For>
      </select>
      <HelpText controlId={props.spec.id} text={props.spec.tooltip} />
    </span>
  );
}
