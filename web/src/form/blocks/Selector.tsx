import { createEffect, For, Show, type JSX } from 'solid-js';
import { currentSettings } from '../../settings/currentSettings';
import type { SelectorOption, SelectorSpec } from '../formSpec';
import { shows } from '../pageRecord';
import { selectedIndex } from '../selection';
import { runFormRule } from './formRule';
import { LabelText } from './LabelText';
import { ariaRequired } from './required';

// A drop-down list for a choice that always holds a value. It lists the options whose
// condition holds and shows selected the one equal to the field, or none.
// A list without a label of its own takes its accessible name from `name`.
export function Selector(props: { spec: SelectorSpec; name?: string }): JSX.Element {
  let select: HTMLSelectElement | undefined;
  const shown = () => (props.spec.options as readonly SelectorOption[]).filter((option) => shows(option.when));

  // Runs after the option list is rebuilt, so a changed list is re-selected from the field.
  createEffect(() => {
    const index = selectedIndex(
      currentSettings()[props.spec.field] ?? null,
      shown().map((option) => option.value),
    );
    if (select) select.selectedIndex = index;
  });

  const list = (
    <select
      id={props.spec.id}
      ref={select}
      title={props.spec.tooltip}
      aria-label={props.name}
      aria-required={ariaRequired(props.spec.id)}
      onChange={(event) => runFormRule(props.spec.rule, event.currentTarget.value, props.spec.field)}
    >
      <For each={shown()}>{(option) => <option value={option.value}>{option.label}</option>}</For>
    </select>
  );

  return (
    <Show when={props.spec.label} fallback={list}>
      {(label) => (
        <span class={props.spec.ownLine ? 'selector-line' : undefined}>
          <label for={props.spec.id} title={props.spec.tooltip}>
            <LabelText text={label()} />
          </label>{' '}
          {list}
        </span>
      )}
    </Show>
  );
}
