import type { JSX } from 'solid-js';
import type { NoteSpec } from '../formSpec';

// A fixed explanatory sentence, a paragraph without margins.
export function Note(props: { spec: NoteSpec }): JSX.Element {
  return <p class={props.spec.class ? `note ${props.spec.class}` : 'note'}>{props.spec.text}</p>;
}
