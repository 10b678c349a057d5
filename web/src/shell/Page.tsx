import type { JSX } from 'solid-js';
import { CodeCard } from '../codeview/CodeCard';
import { Form } from '../form/Form';
import { DonationButton, FeedbackCard, Intro, NoticesLine, SettingsFileRow } from './frameBlocks';
import { ThemeToggle } from './ThemeToggle';

// The single column of the page, top to bottom. Every block is always present; only its
// contents change.
export function Page(): JSX.Element {
  return (
    <>
      <Intro />
      <ThemeToggle />
      <SettingsFileRow />
      <Form />
      <CodeCard />
      <FeedbackCard />
      <DonationButton />
      <NoticesLine />
    </>
  );
}
