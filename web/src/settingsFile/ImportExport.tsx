import { createEffect, on, type JSX } from 'solid-js';
import { exportSettings, importSettings, settingsFileType } from '../settings/currentSettings';
import { overLimitRefusal } from '../settings/overLimit';
import { StatusRegion } from '../shell/StatusRegion';
import { offerDownload } from './download';
import { createStatusMessage } from './statusMessage';
import { ExportIcon, ImportIcon } from './trayIcons';

// Export and Import of the whole record, with the import's message (and that of a typed value
// refused at the settings-file limit). The file's text goes to the core as it is; the core
// decides whether it is a settings file and merges it.
export function ImportExport(): JSX.Element {
  const status = createStatusMessage();
  let chooser: HTMLInputElement | undefined;
  // A typed value refused at the settings-file limit is told in this row, as a refused import is.
  createEffect(
    on(
      overLimitRefusal,
      (refusal) => {
        if (refusal !== undefined) status.show(refusal, false);
      },
      { defer: true },
    ),
  );

  const exportFile = (): void => {
    const { fileName, mediaType } = settingsFileType();
    offerDownload(exportSettings(), fileName, mediaType);
    status.clear();
  };

  const importChosen = (): void => {
    status.clear();
    const file = chooser?.files?.[0];
    if (!chooser || !file) return;
    const { maxBytes, tooLargeMessage } = settingsFileType();
    if (file.size > maxBytes) {
      // Refused before a byte is read: the record stays as it is.
      chooser.value = '';
      status.show(tooLargeMessage, false);
      return;
    }
    const reading = file.text();
    // Cleared at once, so choosing the same file again is a new choice.
    chooser.value = '';
    reading.then(
      (text) => {
        const outcome = importSettings(text);
        status.show(outcome.message, outcome.status === 'imported');
      },
      // An unreadable file changes nothing and says nothing.
      () => undefined,
    );
  };

  return (
    <div class="import-export" data-block="import-export">
      <button type="button" class="ie-btn" title="Download current settings as JSON" onClick={exportFile}>
        <ExportIcon /> Export
      </button>
      <button type="button" class="ie-btn" title="Load settings from a JSON file" onClick={() => chooser?.click()}>
        <ImportIcon /> Import
      </button>
      <input ref={chooser} type="file" accept=".json" aria-label="Import configuration" hidden onChange={importChosen} />
      <StatusRegion message={status.text()}>
        <span class={status.ok() ? 'ie-msg ie-ok' : 'ie-msg'}>{status.text()}</span>
      </StatusRegion>
    </div>
  );
}
