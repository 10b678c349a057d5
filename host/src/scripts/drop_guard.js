// Host world, the main frame of documents of the private origin only: a drop is taken only
// as text into a text field. Anywhere else the drop is cancelled, which keeps the engine from
// loading what was dropped (a javascript: address would run in this origin, any other one
// would replace the application's page).
(() => {
  'use strict';
  const textInputTypes = new Set(['text', 'search', 'url', 'tel', 'email', 'password', 'number']);
  const takesText = (target) =>
    (target instanceof HTMLTextAreaElement || (target instanceof HTMLInputElement && textInputTypes.has(target.type))) &&
    !target.disabled &&
    !target.readOnly;
  const guard = (event) => {
    const files = event.dataTransfer !== null && Array.from(event.dataTransfer.types).includes('Files');
    if (takesText(event.target) && !files) return;
    // A cancelled dragover claims the drop for the page, and a cancelled drop ends it there.
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  for (const type of ['dragenter', 'dragover', 'drop']) window.addEventListener(type, guard, true);
})();
