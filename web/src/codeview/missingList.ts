import { createReaction, createSignal, type Accessor } from 'solid-js';
import { missingControls, type FormControlInfo } from '../form/model';
import { pageRecord } from '../form/pageRecord';
import { afterFirstPaint } from '../shell/afterFirstPaint';

const sameFields = (a: readonly FormControlInfo[], b: readonly FormControlInfo[]): boolean =>
  a.length === b.length && a.every((control, i) => control.field === b[i]?.field);

// The missing settings, found again once the page has shown a change of what they were read
// from, so that a keystroke into a required field only marks them stale on its way to the
// sketch. The view changes only when the list does.
export function createMissingList(): Accessor<readonly FormControlInfo[]> {
  const [missing, setMissing] = createSignal<readonly FormControlInfo[]>([], { equals: sameFields });
  // Fires once at the first change of what `find` read, and is armed again by reading anew.
  const readAgain = createReaction(() => afterFirstPaint(() => readAgain(find)));
  const find = (): void => {
    setMissing(missingControls(pageRecord));
  };
  readAgain(find);
  return missing;
}
