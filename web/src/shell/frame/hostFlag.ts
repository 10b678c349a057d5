import { createSignal, onMount, type Accessor } from 'solid-js';

// The desktop host puts this property on the window of every document before its scripts run.
export function runsInDesktopHost(): boolean {
  return typeof window !== 'undefined' && '__HOST_INTERNALS__' in window;
}

// False while the served markup is taken over, so hydration meets what was prerendered, and
// set once right after the block is in the page.
export function createDesktopFlag(): Accessor<boolean> {
  const [desktop, setDesktop] = createSignal(false);
  onMount(() => setDesktop(runsInDesktopHost()));
  return desktop;
}
