import { For, Show, type JSX } from 'solid-js';
import { currentSettings, runRule } from '../../settings/currentSettings';
import { nextChoice } from '../choice';
import type { OptionGroupSpec, OptionSpec } from '../formSpec';
import { shows } from '../pageRecord';
import { LabelText } from './LabelText';
import { Selector } from './Selector';
import { tooltipTitles } from './tooltip';

// Radio buttons for one choice field. A button is checked exactly when the field equals its
// identifier; a click goes through the group's rule.
export function OptionGroup(props: { spec: OptionGroupSpec }): JSX.Element {
  const value = () => currentSettings()[props.spec.field] ?? null;

  const click = (option: OptionSpec, input: HTMLInputElement): void => {
    runRule(props.spec.rule, nextChoice(value(), option.id, props.spec.clears));
    // A radio button cannot be unchecked by a click of its own: set it from the record.
    input.checked = value() === option.id;
  };

  return (
    <For each={props.spec.options as readonly OptionSpec[]}>
      {(option) => {
        const titles = tooltipTitles(option.tooltip, props.spec.tooltipOn);
        return (
          <Show when={shows(option.when)}>
            <span class="field-pair" title={titles.pair}>
              <input
                type="radio"
                name={props.spec.name}
                id={option.id}
                checked={value() === option.id}
                onClick={(event) => click(option, event.currentTarget)}
              />
              <label for={option.id} title={titles.label}>
                <LabelText text={option.label} />
              </label>
              {option.beside && <Selector spec={option.beside} />}
            </span>
          </Show>
        );
      }}
    </For>
  );
}
