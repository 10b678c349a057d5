import './shell/fonts.css';
import './shell/colours.css';
import './shell/page.css';
import './shell/controls.css';
import './shell/themeToggle.css';
import './settingsFile/importExport.css';
import './shell/frame/frame.css';
import './codeview/tokenColours.css';
// Last, so that its colours win where the system asks for more contrast.
import './shell/highContrast.css';
import { hydrate, render } from 'solid-js/web';
import { offerPanelMarkup } from './codeview/panelMarkup';
import { coreFile, loadCore } from './settings/loadCore';
import { warmUpGenerator, startSettings } from './settings/currentSettings';
import { readStartState } from './settings/startState';
import { afterFirstPaint } from './shell/afterFirstPaint';
import { keepRecordForTheWindow } from './settings/sessionRecord';
import { runsInDesktopHost } from './shell/frame/hostFlag';
import { restoreTheme } from './shell/theme';
import { Page } from './shell/Page';
import { markPageStarted } from './shell/pageStarted';
import { PageAtAddress } from './shell/frame/PageAtAddress';

export const documentTitle = 'Motoquill';

const root = document.getElementById('app');
if (!root) throw new Error('the page has no #app element');

// The index document carries what a fresh core answers and the panel's first markup; the core
// is then first called once the page shows.
const start = readStartState(coreFile);
startSettings(await loadCore(), start);
if (start) {
  offerPanelMarkup(start.sketch, start.markup);
  afterFirstPaint(warmUpGenerator);
}
document.title = documentTitle;

// The index document's markup was rendered light; it is taken over as it is, then the
// remembered theme is applied, so hydration meets exactly the markup it expects. The
// not-found document comes empty and shows what its address names.
if (root.firstElementChild) hydrate(() => <Page />, root);
else render(() => <PageAtAddress pathname={location.pathname} />, root);
restoreTheme();
// After the markup is taken over, so a restored record updates views that hydration has met.
if (runsInDesktopHost()) keepRecordForTheWindow();
markPageStarted();
