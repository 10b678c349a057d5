import type { JSX } from 'solid-js';
import type { PictureSpec } from '../formSpec';

export const imagesBase = 'images/';

// A schematic below the fields; inside a card it shrinks to the card's width.
export function WiringPicture(props: { spec: PictureSpec }): JSX.Element {
  return <img src={imagesBase + props.spec.src} alt={props.spec.alt} height={props.spec.height} />;
}
