import type { Core } from '../../web/src/settings/core';
import type { ProjectFinding, ProjectOptions } from '../../web/src/settings/types';

// The board argument both tools take, and what the core finds wrong with the record on it.
export class BoardChecks {
  private readonly boards: ProjectOptions['boards'];
  private readonly texts: Pick<ProjectOptions, 'checksHeading' | 'noFindings'>;

  constructor(private readonly core: Core) {
    const options = core.projectOptions();
    this.boards = options.boards;
    this.texts = options;
  }

  // With the boards' names, or (where another tool's schema names them) the identifiers alone.
  schema(description: string, named = true) {
    const names = named ? `: ${this.boards.map((b) => `"${b.id}" (${b.name})`).join(', ')}` : '';
    return { type: 'string', enum: this.boards.map((b) => b.id), description: `${description}${names}.` };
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

  // The section of an answer's text that carries the findings, one line each, with the argument
  // to change where there is one; the core's words head it, or stand for none.
  text(findings: readonly ProjectFinding[]): string {
    if (findings.length === 0) return this.texts.noFindings;
    return [`${this.texts.checksHeading}:`, ...findings.map((f) => `- ${f.field ? `${f.field}: ` : ''}${f.text}`)].join('\n');
  }
}
