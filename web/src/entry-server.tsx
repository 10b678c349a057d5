import { generateHydrationScript, renderToString } from 'solid-js/web';
import { Core } from './settings/core';
import type { CoreModule } from './settings/coreModule';
import { startSettings } from './settings/currentSettings';
import { Page } from './shell/Page';

export { documentHeadMarkup } from './shell/frame/documentHead';

// The page as first served: light theme, default record, empty code element. The build
// renders it once into index.html; the page script then takes it over with hydrate.
export function renderPage(coreModule: CoreModule): { head: string; body: string } {
  startSettings(new Core(coreModule));
  return { head: generateHydrationScript(), body: renderToString(() => <Page />) };
}
