import { For, type JSX } from 'solid-js';
import { labelParts } from '../labelText';

export function LabelText(props: { text: string }): JSX.Element {
  return <For each={labelParts(props.text)}>{(part) => (part.sub ? <sub>{part.text}</sub> : part.text)}</For>;
}
