import type { JSX } from 'solid-js';
import { CodeCard } from '../codeview/CodeCard';
import { Form } from '../form/Form';
import { ImportExport } from '../settingsFile/ImportExport';
import { DonationButton } from './frame/Donation';
import { FeedbackCard } from './frame/Feedback';
import { Intro } from './frame/Intro';
import { NoticesLine } from './frame/Notices';
import { ThemeToggle } from './ThemeToggle';

// The single column of the page, top to bottom. Every block is always present; only its
// contents change.
export function Page(): JSX.Element {
  return (
    <>
      <Intro />
      <ThemeToggle />
      <ImportExport />
      <Form />
      <CodeCard />
      <FeedbackCard />
      <DonationButton />
      <NoticesLine />
    </>
  );
}
