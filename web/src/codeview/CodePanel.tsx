import { createEffect, onMount, untrack, type JSX } from 'solid-js';
import { currentSketch } from '../settings/currentSettings';
import { keepEdgeKeysInBox } from './codeBoxKeys';
import { copyElementText } from './clipboard';
import { afterFirstPaint } from '../shell/afterFirstPaint';
import { StatusRegion } from '../shell/StatusRegion';
import './longLines.css';
import './markedCharacters.css';
import { observeColumns } from './panelColumns';
import { createPanelHighlighter, takePanelMarkup } from './panelMarkup';
import { createPanelWriter } from './panelWriter';
import { SaveProject } from './project/SaveProject';
import { createToast } from './toast';

export const copiedToastMs = 2000;

// The sketch of the current record, highlighted, with its Copy button. The code element is
// filled by the effect only; the page as first served already shows the default sketch in it
// (the prerender puts it there), and the first write takes those nodes over.
export function CodePanel(): JSX.Element {
  let container: HTMLDivElement | undefined;
  let pre: HTMLPreElement | undefined;
  let code: HTMLElement | undefined;
  const toast = createToast(copiedToastMs);
  const highlight = createPanelHighlighter();

  let write: ((markup: string) => void) | undefined;

  createEffect(() => {
    const text = currentSketch();
    const markup = takePanelMarkup(text) ?? highlight(text);
    if (!code) return;
    write ??= createPanelWriter(code);
    write(markup);
  });
  // Where the first markup was made beforehand, the highlighter meets the sketch once the page
  // shows, so that the first change highlights only what it changed.
  onMount(() => afterFirstPaint(() => highlight(untrack(currentSketch))));
  onMount(() => pre && observeColumns(pre));

  const copy = async (): Promise<void> => {
    if (!container || !code) return;
    // The code element's text, the shown sketch exactly.
    await copyElementText(code);
    toast.show();
  };

  return (
    <>
      {/* A tab stop, so the keyboard can scroll a sketch taller than the box. */}
      <div id="code" ref={container} tabindex="0" role="region" aria-label="Sketch" onKeyDown={keepEdgeKeysInBox}>
        <pre ref={pre}>
          <code ref={code} />
        </pre>
      </div>{' '}
      <button type="button" class="copy-btn" onClick={() => void copy()}>
        Copy code
      </button>
      <SaveProject />{' '}
      <StatusRegion message={toast.visible()}>
        <span class="copy-toast">Copied!</span>
      </StatusRegion>
    </>
  );
}
