import type { BenchPage } from './targets';

export interface Keystrokes {
  content: number[];
  paint: number[];
}

export interface TimedKeystrokes extends Keystrokes {
  markups: string[];
}

// Installed before typing: the clock starts in the capture phase, before any handler of the
// page; new content is seen by a mutation observer (it runs once the handler's work is done),
// the paint by a message posted from the next frame's callback (it runs after that frame is
// drawn). The next key is pressed once both are in, and the markup is read only then, so
// reading it costs the measured time nothing.
export async function installStopwatch(page: BenchPage, target: string, keepMarkups: boolean): Promise<void> {
  await page.evaluate(
    ([selector, keep]) => {
      const node = document.querySelector(selector);
      if (!node) throw new Error(`no ${selector}`);
      const times = { content: [] as number[], paint: [] as number[], markups: [] as string[] };
      let start = -1;
      let waiting: { count: number; done: () => void } | undefined;
      const settle = (): void => {
        if (waiting && times.paint.length >= waiting.count) waiting.done();
      };
      const w = window as unknown as { keystrokeTimes: typeof times; keystrokesDone: (count: number) => Promise<void> };
      w.keystrokeTimes = times;
      w.keystrokesDone = (count) =>
        new Promise<void>((done) => {
          waiting = { count, done };
          settle();
        });
      window.addEventListener(
        'input',
        () => {
          const began = (start = performance.now());
          requestAnimationFrame(() => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => {
              times.paint.push(performance.now() - began);
              if (keep) times.markups.push(node.innerHTML);
              settle();
            };
            channel.port2.postMessage(0);
          });
        },
        true,
      );
      new MutationObserver(() => {
        if (start < 0) return;
        times.content.push(performance.now() - start);
        start = -1;
      }).observe(node, { childList: true, subtree: true, characterData: true });
    },
    [target, keepMarkups] as const,
  );
}

// Types `keys` into `field` (after its end), one key at a time, each once the last is painted;
// keeps the markup after each key unless told not to (a long record's markup is large).
export async function typeAndTime(
  page: BenchPage,
  field: string,
  target: string,
  keys: readonly string[],
  keepMarkups = true,
): Promise<TimedKeystrokes> {
  await installStopwatch(page, target, keepMarkups);
  await page.evaluate((selector) => {
    const input = document.querySelector<HTMLInputElement>(selector);
    if (!input) throw new Error(`no ${selector}`);
    input.focus();
  }, field);
  await page.press('End');
  for (const [i, key] of keys.entries()) {
    await page.press(key);
    await page.evaluate((count) => (window as unknown as { keystrokesDone: (n: number) => Promise<void> }).keystrokesDone(count), i + 1);
  }
  const times = await page.evaluate(() => (window as unknown as { keystrokeTimes: TimedKeystrokes }).keystrokeTimes, null);
  if (times.content.length !== keys.length || times.paint.length !== keys.length) {
    throw new Error(`timed ${times.content.length} and ${times.paint.length} of ${keys.length} keystrokes`);
  }
  return times;
}

// The handlers' work per key, timed over all keys at once: each key is put at the end of
// `field` with its input event, one after the other in one task, so a 1 ms clock still
// resolves a fraction of a millisecond. No frame is drawn in between. A handler too quick for
// one round of keys to span many clock steps (a floor) is given `atLeastMs`: the round is typed
// again from the field's first value until that much time has gone.
export async function batchedContent(page: BenchPage, field: string, keys: readonly string[], atLeastMs = 0): Promise<number> {
  return page.evaluate(
    ([selector, typed, least]) => {
      const input = document.querySelector<HTMLInputElement>(selector);
      if (!input) throw new Error(`no ${selector}`);
      input.focus();
      const first = input.value;
      let rounds = 0;
      const began = performance.now();
      do {
        input.value = first;
        for (const key of typed) {
          input.value += key;
          input.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: key }));
        }
        rounds++;
      } while (performance.now() - began < least);
      return (performance.now() - began) / (rounds * typed.length);
    },
    [field, keys, atLeastMs] as const,
  );
}
