import type { ProjectOptions } from '../../settings/types';

// The board, kind and name the Save project dialog starts with: the board the record points to
// (its driver or current-sensing board is one of the table), else the last one saved, else the
// first; the last kind saved, else the first; the last name saved, else the core's default.
// They are remembered in local storage like the theme; what is stored and no longer offered is
// passed over.
export const projectBoardStorageKey = 'projectBoard';
export const projectKindStorageKey = 'projectKind';
export const projectNameStorageKey = 'projectName';

export interface ProjectChoice {
  board: string;
  kind: string;
  name: string;
}

function stored(key: string): string | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function initialChoice(options: ProjectOptions): ProjectChoice {
  const boards = options.boards.map((b) => b.id);
  const kinds = options.kinds.map((k) => k.id);
  const offered = (ids: string[], id: string | null): string | undefined => (id !== null && ids.includes(id) ? id : undefined);
  return {
    board: offered(boards, options.suggestedBoard) ?? offered(boards, stored(projectBoardStorageKey)) ?? boards[0] ?? '',
    kind: offered(kinds, stored(projectKindStorageKey)) ?? kinds[0] ?? '',
    name: stored(projectNameStorageKey) || options.defaultName,
  };
}

// The choice with a board or kind the table does not hold (set by a script, or stored before
// the table changed) replaced by the first one offered; `replaced` names what was.
export function offeredChoice(options: ProjectOptions, choice: ProjectChoice): { choice: ProjectChoice; replaced: boolean } {
  const board = options.boards.some((b) => b.id === choice.board) ? choice.board : (options.boards[0]?.id ?? '');
  const kind = options.kinds.some((k) => k.id === choice.kind) ? choice.kind : (options.kinds[0]?.id ?? '');
  return { choice: { ...choice, board, kind }, replaced: board !== choice.board || kind !== choice.kind };
}

export function rememberChoice(choice: ProjectChoice): void {
  try {
    localStorage.setItem(projectBoardStorageKey, choice.board);
    localStorage.setItem(projectKindStorageKey, choice.kind);
    localStorage.setItem(projectNameStorageKey, choice.name);
  } catch {
    // Not remembered, still saved.
  }
}
