import { generateHydrationScript, renderToString } from 'solid-js/web';
import { createPanelHighlighter } from './codeview/panelMarkup';
import { Core } from './settings/core';
import type { CoreModule } from './settings/coreModule';
import { startSettings } from './settings/currentSettings';
import { freshCoreAnswers, startStateMarkup } from './settings/startState';
import { Page } from './shell/Page';

export { documentHeadMarkup } from './shell/frame/documentHead';

// The page as first served: light theme, default record, its sketch in the code panel. The build
// renders it once into index.html; the page script then takes it over with hydrate. The head
// also records what the fresh core answered and the code panel's markup of its sketch, for the
// core file `coreFile` that the page loads.
export function renderPage(coreModule: CoreModule, coreFile: string): { head: string; body: string } {
  const core = new Core(coreModule);
  const fresh = freshCoreAnswers(core);
  startSettings(core, fresh);
  const state = { coreFile, ...fresh, markup: createPanelHighlighter()(fresh.sketch) };
  return {
    head: generateHydrationScript() + startStateMarkup(state),
    body: withPanelMarkup(
      renderToString(() => <Page />),
      state.markup,
    ),
  };
}

// The code element as served holds the highlighted sketch, so the first paint shows it before
// any script has run; the panel takes those nodes over.
const emptyCode = '<pre><code></code></pre>';

function withPanelMarkup(body: string, markup: string): string {
  const at = body.indexOf(emptyCode);
  if (at < 0 || body.indexOf(emptyCode, at + 1) >= 0) throw new Error('the page has not exactly one empty code element');
  return body.slice(0, at) + `<pre><code>${markup}</code></pre>` + body.slice(at + emptyCode.length);
}
