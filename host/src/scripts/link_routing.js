// Host world, the main frame of documents of the private origin only: sends
// links meant for a new window to the system's default handler, and shows the
// application's own in the window. Page scripts cannot reach the channel used
// here; they go through __HOST_INTERNALS__.invoke.
// The host calls this function with the schemes it may open and its channel
// (an object with postMessage).
((openableSchemes, channel) => {
  'use strict';
  const openable = new Set(openableSchemes.map((scheme) => scheme + ':'));

  // A request counts only shortly after a real click or key press, and one per
  // such gesture: page script cannot open links on its own, nor many at once.
  // A gesture begins with a pointer press or a key press (not its repeats);
  // the clicks it brings about belong to it, and only a click that follows no
  // press (one made through assistive technology) is a gesture by itself.
  const gestureMs = 1000;
  let gestureAt = -Infinity;
  let unused = false;
  let pressAt = -Infinity;
  const heldKeys = new Set();
  const begin = () => {
    gestureAt = performance.now();
    unused = true;
  };
  const press = () => {
    pressAt = performance.now();
    begin();
  };
  window.addEventListener('pointerdown', (event) => {
    if (event.isTrusted) press();
  }, true);
  window.addEventListener('keydown', (event) => {
    if (!event.isTrusted) return;
    heldKeys.add(event.code);
    if (!event.repeat) press();
  }, true);
  window.addEventListener('keyup', (event) => heldKeys.delete(event.code), true);
  window.addEventListener('blur', () => heldKeys.clear());
  window.addEventListener('click', (event) => {
    if (event.isTrusted && heldKeys.size === 0 && performance.now() - pressAt >= gestureMs) begin();
  }, true);
  const takeGesture = () => {
    const fresh = unused && performance.now() - gestureAt < gestureMs;
    unused = false;
    return fresh;
  };

  const send = (command, url) => {
    if (takeGesture()) channel.postMessage({ command, url });
  };

  document.addEventListener('motoquill-host-request', (event) => {
    let request;
    try {
      request = JSON.parse(event.detail);
    } catch {
      return;
    }
    if (request && request.command === 'open-link' && request.args && typeof request.args.url === 'string') {
      send('open-link', request.args.url);
    }
    // The form's record, kept by the host on disk: no gesture needed, it only stores text.
    if (request && request.command === 'keep-record' && request.args && typeof request.args.text === 'string') {
      channel.postMessage({ command: 'keep-record', text: request.args.text });
    }
  });

  const hrefOf = (anchor) => {
    const href = anchor.href;
    if (typeof href === 'string') return href;
    return href && typeof href.baseVal === 'string' ? href.baseVal : '';  // SVG links
  };

  const targetOf = (anchor) => {
    if (anchor.hasAttribute('target')) return anchor.getAttribute('target');
    const base = document.querySelector('base[target]');
    return base ? base.getAttribute('target') : null;
  };

  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find(
      (node) => typeof node.nodeName === 'string' && node.nodeName.toUpperCase() === 'A');
    if (!anchor) return;
    const href = hrefOf(anchor);
    if (!href) return;
    if (targetOf(anchor) !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(href, document.baseURI);
    } catch {
      return;
    }
    // The application's own documents open in the window itself. Taking every primary click here
    // lets the host refuse each new-window request it still gets (WebView2's does not say which
    // click asked, and a middle click must open nothing).
    const ownDocument = url.protocol === location.protocol && url.host === location.host;
    if (!ownDocument && !openable.has(url.protocol)) return;
    // A click made by script (element.click(), dispatchEvent) opens nothing at all.
    event.preventDefault();
    if (!event.isTrusted) return;
    if (ownDocument) {
      location.assign(url.href);
    } else {
      send('open-link', url.href);
    }
  });
})
