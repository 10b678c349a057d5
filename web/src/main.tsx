import './shell/fonts.css';
import './shell/colours.css';
import './shell/page.css';
import './shell/themeToggle.css';
import './codeview/tokenColours.css';
import { render } from 'solid-js/web';
import { loadCore } from './settings/loadCore';
import { startSettings } from './settings/currentSettings';
import { restoreTheme } from './shell/theme';
import { Page } from './shell/Page';

export const documentTitle = 'Motoquill';

restoreTheme();
startSettings(await loadCore());

const root = document.getElementById('app');
if (!root) throw new Error('the page has no #app element');
document.title = documentTitle;
render(() => <Page />, root);
