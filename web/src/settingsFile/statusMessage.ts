import { createSignal, onCleanup, type Accessor } from 'solid-js';

export const importedMessageMs = 3000;

// The row's one status message. Only a success clears itself, and its timer belongs to that
// message alone: every later clear or show cancels it, so it never removes a newer message.
export interface StatusMessage {
  text: Accessor<string>;
  ok: Accessor<boolean>;
  clear: () => void;
  show: (text: string, ok: boolean) => void;
}

export function createStatusMessage(): StatusMessage {
  const [text, setText] = createSignal('');
  const [ok, setOk] = createSignal(false);
  let timer: ReturnType<typeof setTimeout> | undefined;

  const cancelTimer = (): void => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  const clear = (): void => {
    cancelTimer();
    setText('');
    setOk(false);
  };
  const show = (message: string, success: boolean): void => {
    cancelTimer();
    setText(message);
    setOk(success);
    if (success) timer = setTimeout(clear, importedMessageMs);
  };
  onCleanup(cancelTimer);
  return { text, ok, clear, show };
}
