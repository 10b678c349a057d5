import type { ProjectOptions } from '../../settings/types';

// The board and kind the Save project dialog starts with: the board the record points to
// (its driver or current-sensing board is one of the table), else the last one saved, else the
// first; the last kind saved, else the first. Both are remembered in local storage like the
// theme; what is stored and no longer offered is passed over.
export const projectBoardStorageKey = 'projectBoard';
export const projectKindStorageKey = 'projectKind';

export interface ProjectChoice {
  board: string;
  kind: string;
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
  };
}

export function rememberChoice(choice: ProjectChoice): void {
  try {
    localStorage.setItem(projectBoardStorageKey, choice.board);
    localStorage.setItem(projectKindStorageKey, choice.kind);
  } catch {
    // Not remembered, still saved.
  }
}
