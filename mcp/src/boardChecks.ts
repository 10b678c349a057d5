import type { Core } from '../../web/src/settings/core';
import type { ProjectFinding, ProjectOptions } from '../../web/src/settings/types';

// The board argument both tools take, and what the core finds wrong with the record on it.
export class BoardChecks {
  private readonly boards: ProjectOptions['boards'];

  constructor(private readonly core: Core) {
    this.boards = core.projectOptions().boards;
  }

  schema(description: string) {
    return {
      type: 'string',
      enum: this.boards.map((b) => b.id),
      description: `${description}: ${this.boards.map((b) => `"${b.id}" (${b.name})`).join(', ')}.`,
    };
  }

  // The problem with a board argument that is given, if it is none of the table's.
  problem(board: unknown): string | undefined {
    if (typeof board === 'string' && this.boards.some((b) => b.id === board)) return undefined;
    return `"board" must be one of ${this.boards.map((b) => `"${b.id}"`).join(', ')}.`;
  }

  // For the record as the last complete call left it.
  findings(board: string): ProjectFinding[] {
    return this.core.projectFindings(board);
  }
}

// The section of an answer's text that carries the findings, one line each, with the argument
// to change where there is one.
export function findingsText(findings: readonly ProjectFinding[]): string {
  if (findings.length === 0) return 'No pin problems found for this board.';
  return ['Checks for this board:', ...findings.map((f) => `- ${f.field ? `${f.field}: ` : ''}${f.text}`)].join('\n');
}
