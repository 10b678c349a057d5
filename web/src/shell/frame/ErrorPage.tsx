import type { JSX } from 'solid-js';

export function ErrorPage(props: { status: number; message: string }): JSX.Element {
  return (
    <div class="error-page" data-block="error">
      <h1>{props.status}</h1>
      <p>{props.message}</p>
    </div>
  );
}
