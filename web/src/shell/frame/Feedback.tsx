import type { JSX } from 'solid-js';
import { feedbackUrl, siteBase } from '../site';
import { runsInDesktopHost } from './hostFlag';

export const desktopFeedbackNotice =
  `Sending feedback needs an internet connection. Please use the online version at ${siteBase}/` +
  ' or open the feedback form in your browser.';

// The desktop host has no page to show the service's answer in, so nothing is sent from it
// and the typed text stays for another try.
function keepInDesktopHost(event: SubmitEvent): void {
  if (!runsInDesktopHost()) return;
  event.preventDefault();
  window.alert(desktopFeedbackNotice);
}

export function FeedbackCard(): JSX.Element {
  return (
    <div class="section-card" data-block="feedback">
      <div class="feedback">
        <form action={feedbackUrl} method="post" onSubmit={keepInDesktopHost}>
          <div class="feedback-prompt">Please leave your suggestion or the mistake you found here:</div>
          <textarea id="message" name="message" aria-label="Feedback message" />
          <button type="submit" class="send-btn">
            Send
          </button>
        </form>
      </div>
    </div>
  );
}
