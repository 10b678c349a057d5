import type { JSX } from 'solid-js';
import { newWindow } from './outsideLink';

// Documents beside the page on its own origin (whose base path is empty); the desktop host
// embeds the second one, written from what its executable links.
export const pageNotices = { text: 'Third-party notices and licenses', path: '/THIRD-PARTY-NOTICES.txt' } as const;
export const desktopNotices = { text: 'Desktop app notices and licenses', path: '/THIRD-PARTY-NOTICES-DESKTOP.txt' } as const;

export function NoticesLine(): JSX.Element {
  return (
    <p class="notices" data-block="notices">
      <a href={pageNotices.path} {...newWindow}>
        {pageNotices.text}
      </a>
      {' · '}
      <a href={desktopNotices.path} {...newWindow}>
        {desktopNotices.text}
      </a>
    </p>
  );
}
