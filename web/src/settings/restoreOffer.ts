import './restoreOffer.css';

// Asks once whether to restore the last session's record; `choose(true)` restores it.
export type OfferRestore = (choose: (restore: boolean) => void) => void;

export const restoreQuestion = 'Restore the settings from your last session?';

// One notice above the page, with its two answers; it goes once either is chosen.
export const offerRestore: OfferRestore = (choose) => {
  const notice = document.createElement('div');
  notice.className = 'restore-offer';
  notice.setAttribute('role', 'alertdialog');
  notice.setAttribute('aria-label', restoreQuestion);
  const question = document.createElement('span');
  question.textContent = restoreQuestion;
  notice.append(question);
  for (const [label, restore] of [
    ['Restore', true],
    ['Start fresh', false],
  ] as const) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', () => {
      notice.remove();
      choose(restore);
    });
    notice.append(button);
  }
  document.body.prepend(notice);
  notice.querySelector('button')?.focus();
};
