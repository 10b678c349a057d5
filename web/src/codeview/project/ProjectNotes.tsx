import { For, Show, type JSX } from 'solid-js';
import { withoutColon, type FormControlInfo } from '../../form/model';
import { StatusRegion } from '../../shell/StatusRegion';
import type { FindingRow } from './findingRows';

// What the dialog tells before saving, for the board chosen: the required settings still
// missing and what cannot work on that board.
export interface ProjectNotes {
  missing: readonly FormControlInfo[];
  findings: readonly FindingRow[];
  noFindings: string; // the core's words for a board with none
}

// A polite region: each new notes object is read out, even when its text is the same.
export function ProjectNotesView(props: { notes: ProjectNotes | null; onGo: (control: FormControlInfo) => void }): JSX.Element {
  const link = (control: FormControlInfo, text: string): JSX.Element => (
    <button type="button" class="link-button" onClick={() => props.onGo(control)}>
      {text}
    </button>
  );
  return (
    <StatusRegion message={props.notes} block class="save-project-notes">
      <Show when={props.notes}>
        {(notes) => (
          <>
            <Show when={notes().missing.length > 0}>
              <p class="save-project-incomplete">
                {'The sketch is incomplete: Missing: '}
                <For each={notes().missing}>
                  {(control, index) => (
                    <>
                      {index() > 0 ? ', ' : ''}
                      {link(control, withoutColon(control.label))}
                    </>
                  )}
                </For>
              </p>
            </Show>
            <Show when={notes().findings.length > 0} fallback={<p class="save-project-clear">{notes().noFindings}</p>}>
              <ul class="save-project-findings">
                <For each={notes().findings}>
                  {(row) => (
                    <li>
                      {row.control ? link(row.control, row.link) : null}
                      {row.rest}
                    </li>
                  )}
                </For>
              </ul>
            </Show>
          </>
        )}
      </Show>
    </StatusRegion>
  );
}
