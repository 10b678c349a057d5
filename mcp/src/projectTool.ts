import type { CallToolResult } from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import type { Project, ProjectOptions } from '../../web/src/settings/types';
import type { BoardChecks } from './boardChecks';
import { inputSchema, outputSchema } from './inputSchema';
import type { SettingsCatalog } from './settingsCatalog';
import type { SketchTool } from './sketchTool';

// The project's own arguments beside the settings: which board, which kind, which name.
const projectArguments = ['board', 'kind', 'name'] as const;
type ProjectArgument = (typeof projectArguments)[number];

function toolError(text: string): CallToolResult {
  return { isError: true, content: [{ type: 'text', text }] };
}

function fence(file: { path: string; text: string }): string {
  const longest = Math.max(2, ...[...file.text.matchAll(/`+/g)].map((m) => m[0].length));
  const marks = '`'.repeat(longest + 1);
  return `${file.path}\n${marks}\n${file.text}\n${marks}`;
}

// The project tool: the settings go into the record exactly as for the sketch tool (the same
// checks, the same missing-settings answer); then the core writes the project for the board,
// and says what it finds wrong with the record there.
export class ProjectTool {
  private readonly options: ProjectOptions;

  constructor(
    private readonly core: Core,
    private readonly catalog: SettingsCatalog,
    private readonly sketchTool: SketchTool,
    private readonly boards: BoardChecks,
  ) {
    this.options = core.projectOptions();
    for (const name of projectArguments) if (catalog.byName.has(name)) throw new Error(`"${name}" is a setting and a project argument`);
  }

  inputSchema() {
    const settings = inputSchema(this.catalog);
    const properties = {
      board: this.boards.schema('The board to build for'),
      kind: {
        type: 'string',
        enum: this.options.kinds.map((k) => k.id),
        default: this.options.kinds[0]?.id,
        description: `The kind of project: ${this.options.kinds.map((k) => `"${k.id}" (${k.label})`).join(', ')}.`,
      },
      name: {
        type: 'string',
        default: this.options.defaultName,
        description: "The project's name; a name that is not a valid sketch name is made one.",
      },
      ...settings.properties,
    };
    return { ...settings, properties, required: ['board'] };
  }

  call(args: Readonly<Record<string, unknown>> = {}): CallToolResult {
    const settings: Record<string, unknown> = {};
    const own: Partial<Record<ProjectArgument, unknown>> = {};
    for (const [key, value] of Object.entries(args)) {
      if ((projectArguments as readonly string[]).includes(key)) own[key as ProjectArgument] = value;
      else settings[key] = value;
    }
    const problems = this.problems(own);
    if (problems.length > 0) {
      return toolError(['The arguments were not applied and no project was written:', ...problems.map((p) => `- ${p}`)].join('\n'));
    }
    const sketch = this.sketchTool.call(settings);
    if (sketch.isError || (sketch.structuredContent as { missing?: unknown } | undefined)?.missing) return sketch;

    const board = own.board as string;
    const kind = (own.kind as string | undefined) ?? this.options.kinds[0]!.id;
    const project: Project = this.core.project(board, kind, (own.name as string | undefined) ?? this.options.defaultName);
    const findings = this.boards.findings(board);
    const heading = `The ${kind} project "${project.name}" for ${board}, one file after another:`;
    const text = [this.boards.text(findings), heading, ...project.files.map(fence)].join('\n\n');
    return { content: [{ type: 'text', text }], structuredContent: { name: project.name, board, kind, findings, files: project.files } };
  }

  private problems(own: Partial<Record<ProjectArgument, unknown>>): string[] {
    const problems: string[] = [];
    const oneOf = (ids: string[]) => ids.map((id) => `"${id}"`).join(', ');
    const boards = this.options.boards.map((b) => b.id);
    const kinds = this.options.kinds.map((k) => k.id);
    if (own.board === undefined) problems.push(`"board" is required: one of ${oneOf(boards)}.`);
    else {
      const problem = this.boards.problem(own.board);
      if (problem) problems.push(problem);
    }
    if (own.kind !== undefined && (typeof own.kind !== 'string' || !kinds.includes(own.kind))) {
      problems.push(`"kind" must be one of ${oneOf(kinds)}.`);
    }
    if (own.name !== undefined && typeof own.name !== 'string') problems.push('"name" must be a string.');
    return problems;
  }
}

export const projectOutputSchema = {
  type: 'object',
  description: "Either the project's files, or the required settings that are missing and what to do about them.",
  properties: {
    name: { type: 'string', description: "The project's folder name (the name, made a valid sketch name)." },
    board: { type: 'string' },
    kind: { type: 'string' },
    findings: outputSchema.properties.findings,
    files: {
      type: 'array',
      description: "Every file of the project, each path starting with the project's folder name.",
      items: {
        type: 'object',
        properties: { path: { type: 'string' }, text: { type: 'string' } },
        required: ['path', 'text'],
        additionalProperties: false,
      },
    },
    // As the sketch tool answers them.
    missing: outputSchema.properties.missing,
    advice: outputSchema.properties.advice,
  },
  additionalProperties: false,
} as const;
