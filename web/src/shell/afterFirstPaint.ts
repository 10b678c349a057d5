// Runs a task once the page has been drawn and the browser has nothing else to do: for work
// that the page does not need in order to show, but soon after. Where there are no frames
// (the build's prerender), nothing runs.
export function afterFirstPaint(task: () => void): void {
  if (typeof requestAnimationFrame !== 'function') return;
  requestAnimationFrame(() => {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(task, { timeout: 500 });
    else setTimeout(task, 50);
  });
}
