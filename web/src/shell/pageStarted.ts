// Set on the document element once the page script has taken the served markup over. The
// served document already shows the form and the sketch, so whatever drives the page (tests,
// benchmarks) waits for this before it acts.
export const pageStartedAttribute = 'data-started';

export function markPageStarted(): void {
  document.documentElement.setAttribute(pageStartedAttribute, '');
}
