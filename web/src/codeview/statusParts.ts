import { createReaction, createSignal, type Accessor } from 'solid-js';
import { missingControls, shownControls } from '../form/model';
import { pageRecord } from '../form/pageRecord';
import { currentSketch, valueProblems } from '../settings/currentSettings';
import { afterFirstPaint } from '../shell/afterFirstPaint';
import { statusProblems, type StatusParts } from './statusLine';

const sameParts = (a: StatusParts, b: StatusParts): boolean =>
  a.missing.length === b.missing.length &&
  a.missing.every((control, i) => control.field === b.missing[i]?.field) &&
  a.problems.length === b.problems.length &&
  a.problems.every((problem, i) => problem.name === b.problems[i]?.name && problem.reason === b.problems[i]?.reason);

// The missing settings and the values that will not compile, found again once the page has
// shown a change of what they were read from, so that a keystroke only marks them stale on its
// way to the sketch. A value that is written as code changes the sketch, so the sketch is read
// to notice it. The view changes only when what it says does.
export function createStatusParts(): Accessor<StatusParts> {
  const [parts, setParts] = createSignal<StatusParts>({ missing: [], problems: [] }, { equals: sameParts });
  // Fires once at the first change of what `find` read, and is armed again by reading anew.
  const readAgain = createReaction(() => afterFirstPaint(() => readAgain(find)));
  const find = (): void => {
    currentSketch();
    setParts({ missing: missingControls(pageRecord), problems: statusProblems(valueProblems(), shownControls(pageRecord)) });
  };
  readAgain(find);
  return parts;
}
