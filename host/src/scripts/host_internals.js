// Page world, documents of the private origin only: marks the window as the
// desktop host's and carries the function that sends a request to the host.
(() => {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__HOST_INTERNALS__')) return;
  const invoke = (command, args) => {
    const request = JSON.stringify({ command: String(command), args: args ?? {} });
    document.dispatchEvent(new CustomEvent('motoquill-host-request', { detail: request }));
  };
  Object.defineProperty(window, '__HOST_INTERNALS__', {
    value: Object.freeze({ invoke }),
    enumerable: false,
    writable: false,
    configurable: false,
  });
})();
