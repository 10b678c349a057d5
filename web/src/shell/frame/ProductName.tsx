import type { JSX } from 'solid-js';

// The product name as the intro writes it: its second half in the accent colour.
export function ProductName(): JSX.Element {
  return (
    <>
      Moto<span class="zest">quill</span>
    </>
  );
}
