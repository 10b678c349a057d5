import type { JSX } from 'solid-js';
import { CodeCard } from '../codeview/CodeCard';
import { StatusSummary } from '../codeview/StatusSummary';
import { Form } from '../form/Form';
import { ImportExport } from '../settingsFile/ImportExport';
import { DonationButton } from './frame/Donation';
import { FeedbackCard } from './frame/Feedback';
import { Intro } from './frame/Intro';
import { NoticesLine } from './frame/Notices';
import { ThemeToggle } from './ThemeToggle';
import { UndoNotice } from './undo/UndoNotice';

// The single column of the page, top to bottom. Every block is always present; only its
// contents change. The skip link, shown only while focused, spares a keyboard user the
// form's many stops on the way to the sketch.
export function Page(): JSX.Element {
  return (
    <>
      <a class="skip-link ie-btn" href="#code">
        Skip to code
      </a>
      <Intro />
      <ThemeToggle />
      <ImportExport />
      <StatusSummary />
      <Form />
      <CodeCard />
      <FeedbackCard />
      <DonationButton />
      <NoticesLine />
      <UndoNotice />
    </>
  );
}
