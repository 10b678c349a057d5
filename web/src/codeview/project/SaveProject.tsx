import { createSignal, For, type JSX } from 'solid-js';
import { controlElement } from '../../form/controlElement';
import { missingControls, shownControls, type FormControlInfo } from '../../form/model';
import { pageRecord } from '../../form/pageRecord';
import { projectFindings, projectOptions, writeProject } from '../../settings/currentSettings';
import type { ProjectOptions } from '../../settings/types';
import { offerDownload } from '../../settingsFile/download';
import { runsInDesktopHost } from '../../shell/frame/hostFlag';
import { StatusRegion } from '../../shell/StatusRegion';
import { historyKey } from '../../shell/undo/undoKeys';
import { findingRows } from './findingRows';
import { initialChoice, offeredChoice, rememberChoice } from './projectChoice';
import { hostSavedEvent, savedMessage, type HostSaved } from './savedMessage';
import { ProjectNotesView, type ProjectNotes } from './ProjectNotes';
import { projectMediaType, projectZip } from './projectZip';
import './saveProject.css';

// "Save project": a dialog asks for the board, the kind of project and its name, and the
// project the core writes for the record as it stands is offered as one .zip. Above the save
// button it tells what the record still lacks and what cannot work on the chosen board, each
// named field a link to it; saving stays possible.
export function SaveProject(): JSX.Element {
  let dialog: HTMLDialogElement | undefined;
  let opener: HTMLButtonElement | undefined;
  const [options, setOptions] = createSignal<ProjectOptions>({
    boards: [],
    kinds: [],
    defaultName: '',
    checksHeading: '',
    noFindings: '',
    suggestedBoard: null,
  });
  const [board, setBoard] = createSignal('');
  const [kind, setKind] = createSignal('');
  const [name, setName] = createSignal('');
  const [notes, setNotes] = createSignal<ProjectNotes | null>(null);
  // Each a new object, so that the live region reads it even when the text is the same.
  const [fallback, setFallback] = createSignal<{ text: string } | undefined>(undefined);
  const [saved, setSaved] = createSignal<{ text: string } | undefined>(undefined);
  // Set while a link closes the dialog, so the focus stays on the field it went to.
  let toField = false;

  // A new object every time, so that the live region reads the notes again.
  const refresh = (): void => {
    setNotes({
      missing: missingControls(pageRecord),
      findings: findingRows(projectFindings(board()), shownControls(pageRecord)),
      noFindings: options().noFindings,
    });
  };

  const open = (): void => {
    const offered = projectOptions();
    const choice = initialChoice(offered);
    setOptions(offered);
    setBoard(choice.board);
    setKind(choice.kind);
    if (name() === '') setName(choice.name);
    setFallback(undefined);
    setSaved(undefined);
    dialog?.showModal();
    // Into the region once it is shown, so that the notes are read out.
    refresh();
  };

  const goTo = (control: FormControlInfo): void => {
    const element = controlElement(control);
    if (!element) return;
    toField = true;
    dialog?.close();
    element.focus();
  };

  const closed = (): void => {
    if (!toField) opener?.focus();
    toField = false;
    setNotes(null);
  };

  const close = (): void => {
    dialog?.close();
    opener?.focus();
  };

  // A board or kind the table does not hold is replaced by the first one offered, and said so
  // in the dialog: nothing is saved for a board the user did not see chosen.
  const keepOffered = (): boolean => {
    const { choice, replaced } = offeredChoice(options(), { board: board(), kind: kind(), name: name() });
    if (!replaced) return true;
    setBoard(choice.board);
    setKind(choice.kind);
    const boardName = options().boards.find((b) => b.id === choice.board)?.name ?? choice.board;
    const kindLabel = options().kinds.find((k) => k.id === choice.kind)?.label ?? choice.kind;
    setFallback({ text: `That board or project kind is not offered, so ${boardName}, ${kindLabel} is chosen: save again to use it.` });
    refresh();
    return false;
  };

  const save = (event: SubmitEvent): void => {
    event.preventDefault();
    if (!keepOffered()) return;
    const { fileName, bytes } = projectZip(writeProject(board(), kind(), name()));
    // The window's host says where the user put the file once it is written; a browser keeps
    // its downloads where it keeps them.
    if (runsInDesktopHost()) {
      window.addEventListener(hostSavedEvent, (e) => setSaved({ text: savedMessage((e as CustomEvent<HostSaved>).detail) }), {
        once: true,
      });
    }
    offerDownload(bytes, fileName, projectMediaType);
    if (!runsInDesktopHost()) setSaved({ text: savedMessage({ file: fileName, folder: null }) });
    rememberChoice({ board: board(), kind: kind(), name: name() });
    close();
  };

  // The record's undo keys stay with the record, which the dialog covers. A listener of the
  // element itself: Solid's delegated handlers sit on the document beside the history keys'.
  const keepHistoryKeys = (event: KeyboardEvent): void => {
    if (historyKey(event)) event.stopPropagation();
  };

  return (
    <>
      <button type="button" ref={opener} class="panel-btn save-project-btn" onClick={open}>
        Save project
      </button>
      <StatusRegion message={saved()} class="save-project-saved">
        {saved()?.text}
      </StatusRegion>
      <dialog ref={dialog} class="save-project" aria-labelledby="save-project-title" on:keydown={keepHistoryKeys} onClose={closed}>
        <form onSubmit={save}>
          <h2 id="save-project-title">Save project</h2>
          <p class="save-project-about">
            A folder that builds this sketch for your board, with the library and board package pinned, saved as one .zip. Unzip it and open
            the folder in the Arduino IDE or PlatformIO; its README.md says how to build and upload it.
          </p>
          <label for="projectboard">Board</label>
          <select
            id="projectboard"
            value={board()}
            onChange={(e) => {
              setBoard(e.currentTarget.value);
              if (keepOffered()) refresh();
            }}
          >
            <For each={options().boards}>
              {(b) => (
                <option value={b.id} selected={b.id === board()}>
                  {b.name}
                </option>
              )}
            </For>
          </select>
          <fieldset>
            <legend>Project kind</legend>
            <For each={options().kinds}>
              {(k) => (
                <label class="save-project-kind">
                  <input
                    type="radio"
                    name="projectkind"
                    id={`projectkind-${k.id}`}
                    value={k.id}
                    checked={k.id === kind()}
                    onChange={() => setKind(k.id)}
                  />{' '}
                  {k.label}
                </label>
              )}
            </For>
          </fieldset>
          <label for="projectname">Project name</label>
          <input
            id="projectname"
            type="text"
            spellcheck={false}
            autocomplete="off"
            aria-describedby="projectname-help"
            value={name()}
            onInput={(e) => setName(e.currentTarget.value)}
          />
          <p id="projectname-help" class="save-project-help">
            Letters, digits, “_”, “.” and “-”, starting with a letter or a digit; any other character becomes “_”.
          </p>
          <StatusRegion message={fallback()} class="save-project-fallback">
            {fallback()?.text}
          </StatusRegion>
          <ProjectNotesView notes={notes()} onGo={goTo} />
          <div class="save-project-actions">
            <button type="submit" class="panel-btn">
              Save .zip
            </button>
            <button type="button" class="panel-btn" onClick={close}>
              Cancel
            </button>
          </div>
        </form>
      </dialog>
    </>
  );
}
