import { Show, type JSX } from 'solid-js';

// A polite live region, always in the page, holding its message while there is one. Each new
// message goes in as an element of its own with the status role: WebKitGTK tells the
// accessibility bus only of objects added to a live region, not of text that changed in it nor
// of a plain span, which it folds into the region's text. A message is new when `message`
// changes (compared as ===), so the same text shown again in place is not repeated.
export function StatusRegion(props: { message: unknown; block?: boolean; class?: string; children: JSX.Element }): JSX.Element {
  const message = (): JSX.Element => (
    <Show when={props.message as NonNullable<unknown> | false} keyed>
      {(_message) => (props.block ? <div role="status">{props.children}</div> : <span role="status">{props.children}</span>)}
    </Show>
  );
  return props.block ? (
    <div role="status" class={props.class}>
      {message()}
    </div>
  ) : (
    <span role="status" class={props.class}>
      {message()}
    </span>
  );
}
