import type { JSX } from 'solid-js';
import { currentSettings } from '../../settings/currentSettings';
import type { CheckboxSpec } from '../formSpec';
import { runFormRule } from './formRule';
import { describedBy, HelpText } from './HelpText';
import { LabelText } from './LabelText';
import { tooltipTitles } from './tooltip';

// A check box for one true/false field; a change goes through its rule with the new state.
export function Checkbox(props: { spec: CheckboxSpec }): JSX.Element {
  const ticked = () => currentSettings()[props.spec.field] === true;
  const titles = tooltipTitles(props.spec.tooltip, props.spec.tooltipOn);
  return (
    <span class="field-pair" title={titles.pair}>
      <input
        type="checkbox"
        id={props.spec.id}
        checked={ticked()}
        aria-describedby={describedBy(props.spec.id, props.spec.tooltip)}
        onChange={(event) => {
          runFormRule(props.spec.rule, event.currentTarget.checked, props.spec.field);
          event.currentTarget.checked = ticked();
        }}
      />
      <label for={props.spec.id} title={titles.label}>
        <LabelText text={props.spec.label} />
      </label>
      <HelpText controlId={props.spec.id} text={props.spec.tooltip} />
    </span>
  );
}
