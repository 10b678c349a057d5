import { createSignal } from 'solid-js';

// A write that the settings-file limit refused, with the core's message: the field that was
// typed in shows the record's value again, and the Export/Import row shows the message. Every
// refusal notifies, the same message again included.
const [refusal, setRefusal] = createSignal<string | undefined>(undefined, { equals: false });

export const overLimitRefusal = refusal;

export function tellOverLimit(message: string): void {
  setRefusal(message);
}
