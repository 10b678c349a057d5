import { generateHydrationScript, renderToString } from 'solid-js/web';
import { createPanelHighlighter } from './codeview/panelMarkup';
import { Core } from './settings/core';
import type { CoreModule } from './settings/coreModule';
import { startSettings } from './settings/currentSettings';
import { freshCoreAnswers, startStateMarkup } from './settings/startState';
import { Page } from './shell/Page';

export { documentHeadMarkup } from './shell/frame/documentHead';

// The page as first served: light theme, default record, empty code element. The build
// renders it once into index.html; the page script then takes it over with hydrate. The head
// also records what the fresh core answered and the code panel's markup of its sketch, for the
// core file `coreFile` that the page loads.
export function renderPage(coreModule: CoreModule, coreFile: string): { head: string; body: string } {
  const core = new Core(coreModule);
  const fresh = freshCoreAnswers(core);
  startSettings(core, fresh);
  const state = { coreFile, ...fresh, markup: createPanelHighlighter()(fresh.sketch) };
  return { head: generateHydrationScript() + startStateMarkup(state), body: renderToString(() => <Page />) };
}
