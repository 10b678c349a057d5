import { createSignal, onCleanup, type Accessor } from 'solid-js';

// A flag that turns true on show() and false a fixed time after the last show(); at most one
// timer is ever pending, so repeated shows keep it up without re-inserting it.
export function createToast(durationMs: number): { visible: Accessor<boolean>; show: () => void } {
  const [visible, setVisible] = createSignal(false);
  let timer: ReturnType<typeof setTimeout> | undefined;
  const show = (): void => {
    setVisible(true);
    if (timer !== undefined) clearTimeout(timer);
    timer = setTimeout(() => {
      timer = undefined;
      setVisible(false);
    }, durationMs);
  };
  onCleanup(() => {
    if (timer !== undefined) clearTimeout(timer);
  });
  return { visible, show };
}
