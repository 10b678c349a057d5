import { For, Show, type JSX } from 'solid-js';
import { currentSettings, endRun } from '../../settings/currentSettings';
import { nextChoice } from '../choice';
import type { OptionGroupSpec, OptionSpec } from '../formSpec';
import { plainLabel } from '../model/controls';
import { shows } from '../pageRecord';
import { moveFormChoice, runFormRule } from './formRule';
import { describedBy, HelpText } from './HelpText';
import { LabelText } from './LabelText';
import { ariaRequired } from './required';
import { Selector } from './Selector';
import { tooltipTitles } from './tooltip';

const arrowKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);

// Radio buttons for one choice field. A button is checked exactly when the field equals its
// identifier; a click goes through the group's rule.
export function OptionGroup(props: { spec: OptionGroupSpec }): JSX.Element {
  const value = () => currentSettings()[props.spec.field] ?? null;

  // Set by an arrow key, whose default action checks the next option with a click of its own.
  let arrowMove = false;

  const click = (option: OptionSpec, input: HTMLInputElement): void => {
    const next = nextChoice(value(), option.id, props.spec.clears);
    if (arrowMove) moveFormChoice(props.spec.rule, next, props.spec.field);
    else runFormRule(props.spec.rule, next, props.spec.field);
    arrowMove = false;
    // A radio button cannot be unchecked by a click of its own: set it from the record.
    input.checked = value() === option.id;
  };

  // The keyboard's way to click the checked option: Space on it clears a clearing group,
  // exactly as a click does (the browser itself does nothing for a checked radio button).
  const key = (option: OptionSpec, event: KeyboardEvent & { currentTarget: HTMLInputElement }): void => {
    arrowMove = arrowKeys.has(event.key) && !(event.ctrlKey || event.metaKey || event.altKey);
    if (event.key !== ' ' || !props.spec.clears || value() !== option.id) return;
    event.preventDefault();
    click(option, event.currentTarget);
  };

  // A run of arrow moves lasts while the focus stays in the group.
  const blur = (event: FocusEvent): void => {
    const next = event.relatedTarget;
    if (!(next instanceof HTMLInputElement && next.type === 'radio' && next.name === props.spec.name)) endRun();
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
                aria-required={ariaRequired(props.spec.name)}
                aria-describedby={describedBy(option.id, option.tooltip)}
                onClick={(event) => click(option, event.currentTarget)}
                onKeyDown={(event) => key(option, event)}
                onKeyUp={() => (arrowMove = false)}
                onBlur={blur}
              />
              <label for={option.id} title={titles.label}>
                <LabelText text={option.label} />
              </label>
              {/* A chip list beside an option is named after it, as its help text is no name. */}
              {option.beside && <Selector spec={option.beside} name={`${plainLabel(option.label)} chip`} />}
              <HelpText controlId={option.id} text={option.tooltip} />
            </span>
          </Show>
        );
      }}
    </For>
  );
}
