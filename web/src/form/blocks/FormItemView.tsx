import { For, Show, type JSX } from 'solid-js';
import type { FormItem } from '../formSpec';
import { shows } from '../pageRecord';
import { Checkbox } from './Checkbox';
import { ListField } from './ListField';
import { Note } from './Note';
import { OptionGroup } from './OptionGroup';
import { Selector } from './Selector';
import { TextField } from './TextField';
import { WiringPicture } from './WiringPicture';

type ItemOf<Kind extends FormItem['kind']> = Extract<FormItem, { kind: Kind }>;
type ItemView<Kind extends FormItem['kind']> = (props: { spec: ItemOf<Kind> }) => JSX.Element;

// The block that draws each kind of item; a new kind without one fails the type check.
const views: { readonly [Kind in FormItem['kind']]: ItemView<Kind> } = {
  options: OptionGroup,
  selector: Selector,
  checkbox: Checkbox,
  text: TextField,
  list: ListField,
  note: Note,
  picture: WiringPicture,
  group: (props) => (
    <div class={props.spec.class}>
      <FormItems items={props.spec.items} />
    </div>
  ),
};

// One table row of a section, shown while its condition holds and rebuilt with the current
// values when it turns true again.
export function FormItemView(props: { item: FormItem }): JSX.Element {
  const item = props.item;
  const View = views[item.kind] as ItemView<typeof item.kind>;
  return (
    <Show when={shows('when' in item ? item.when : undefined)}>
      <View spec={item} />
    </Show>
  );
}

export function FormItems(props: { items: readonly FormItem[] }): JSX.Element {
  return <For each={props.items}>{(item) => <FormItemView item={item} />}</For>;
}
