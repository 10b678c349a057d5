import { createSignal, For, type JSX } from 'solid-js';
import { controlElement } from '../../form/controlElement';
import { missingControls, shownControls, type FormControlInfo } from '../../form/model';
import { pageRecord } from '../../form/pageRecord';
import { projectFindings, projectOptions, writeProject } from '../../settings/currentSettings';
import type { ProjectOptions } from '../../settings/types';
import { offerDownload } from '../../settingsFile/download';
import { historyKey } from '../../shell/undo/undoKeys';
import { findingRows } from './findingRows';
import { initialChoice, rememberChoice } from './projectChoice';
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
    if (name() === '') setName(offered.defaultName);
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

  const save = (event: SubmitEvent): void => {
    event.preventDefault();
    const { fileName, bytes } = projectZip(writeProject(board(), kind(), name()));
    offerDownload(bytes, fileName, projectMediaType);
    rememberChoice({ board: board(), kind: kind() });
    close();
  };

  // The record's undo keys stay with the record, which the dialog covers. A listener of the
  // element itself: Solid's delegated handlers sit on the document beside the history keys'.
  const keepHistoryKeys = (event: KeyboardEvent): void => {
    if (historyKey(event)) event.stopPropagation();
  };

  return (
    <>
      <button type="button" ref={opener} class="panel-btn save-project-btn" aria-haspopup="dialog" onClick={open}>
        Save project
      </button>
      <dialog ref={dialog} class="save-project" aria-labelledby="save-project-title" on:keydown={keepHistoryKeys} onClose={closed}>
        <form onSubmit={save}>
          <h2 id="save-project-title">Save project</h2>
          <p class="save-project-about">
            A folder that builds this sketch for your board, with the library and board package pinned, saved as one .zip.
          </p>
          <label for="projectboard">Board</label>
          <select
            id="projectboard"
            value={board()}
            onChange={(e) => {
              setBoard(e.currentTarget.value);
              refresh();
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
