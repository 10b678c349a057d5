import { For, Match, Show, Switch, type JSX } from 'solid-js';
import type { FormItem } from '../formSpec';
import { Checkbox } from './Checkbox';
import { ListField } from './ListField';
import { Note } from './Note';
import { OptionGroup } from './OptionGroup';
import { Selector } from './Selector';
import { TextField } from './TextField';
import { WiringPicture } from './WiringPicture';

const always = (): boolean => true;

// One table row of a section, shown while its condition holds and rebuilt with the current
// values when it turns true again.
export function FormItemView(props: { item: FormItem }): JSX.Element {
  const item = props.item;
  const when = 'when' in item && item.when ? item.when : always;
  return (
    <Show when={when()}>
      <Switch>
        <Match when={item.kind === 'options' && item}>{(spec) => <OptionGroup spec={spec()} />}</Match>
        <Match when={item.kind === 'selector' && item}>{(spec) => <Selector spec={spec()} />}</Match>
        <Match when={item.kind === 'checkbox' && item}>{(spec) => <Checkbox spec={spec()} />}</Match>
        <Match when={item.kind === 'text' && item}>{(spec) => <TextField spec={spec()} />}</Match>
        <Match when={item.kind === 'list' && item}>{(spec) => <ListField spec={spec()} />}</Match>
        <Match when={item.kind === 'note' && item}>{(spec) => <Note spec={spec()} />}</Match>
        <Match when={item.kind === 'picture' && item}>{(spec) => <WiringPicture spec={spec()} />}</Match>
        <Match when={item.kind === 'group' && item}>
          {(spec) => (
            <div class={spec().class}>
              <FormItems items={spec().items} />
            </div>
          )}
        </Match>
      </Switch>
    </Show>
  );
}

export function FormItems(props: { items: readonly FormItem[] }): JSX.Element {
  return <For each={props.items}>{(item) => <FormItemView item={item} />}</For>;
}
