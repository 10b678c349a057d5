import type { CallToolResult } from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import type { Project, ProjectFile, ProjectOptions } from '../../web/src/settings/types';
import type { BoardChecks } from './boardChecks';
import { outputSchema } from './inputSchema';
import type { CheckedSettings } from './checkedSettings';
import type { SettingsCatalog } from './settingsCatalog';
import { missingAnswer, refusal } from './sketchTool';

// The project's own arguments beside the settings: which board, which kind, which name.
const projectArguments = ['board', 'kind', 'name'] as const;
type ProjectArgument = (typeof projectArguments)[number];

// prettier-ignore
const mimeTypes: [RegExp, string][] = [
  [/\.ino$/, 'text/x-arduino'], [/\.(cpp|h)$/, 'text/x-c++src'], [/\.ya?ml$/, 'application/yaml'],
  [/\.ini$/, 'text/plain'], [/\.md$/, 'text/markdown'],
];

// Each file once, as an embedded resource named by its path in the project.
function fileResource(file: ProjectFile) {
  const mimeType = mimeTypes.find(([pattern]) => pattern.test(file.path))?.[1] ?? 'text/plain';
  return {
    type: 'resource' as const,
    resource: { uri: `motoquill://project/${file.path.split('/').map(encodeURIComponent).join('/')}`, mimeType, text: file.text },
  };
}

// The project tool: the settings go through the one settings check that the sketch tool uses
// (checked against the board's pin names too); then the core writes the project for the board,
// and says what it finds wrong with the record there.
export class ProjectTool {
  private readonly options: ProjectOptions;

  constructor(
    private readonly core: Core,
    private readonly catalog: SettingsCatalog,
    private readonly settings: CheckedSettings,
    private readonly boards: BoardChecks,
  ) {
    this.options = core.projectOptions();
    for (const name of projectArguments) if (catalog.byName.has(name)) throw new Error(`"${name}" is a setting and a project argument`);
  }

  // Its own arguments; the settings beside them are the sketch tool's, described there once.
  inputSchema() {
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
    };
    return { type: 'object', properties, required: ['board'] };
  }

  call(args: Readonly<Record<string, unknown>> = {}): CallToolResult {
    const settings: Record<string, unknown> = {};
    const own: Partial<Record<ProjectArgument, unknown>> = {};
    for (const [key, value] of Object.entries(args)) {
      if ((projectArguments as readonly string[]).includes(key)) own[key as ProjectArgument] = value;
      else settings[key] = value;
    }
    const problems = this.problems(own);
    if (problems.length > 0) return refusal(problems, 'project');
    const board = own.board as string;
    const checked = this.settings.check(settings, board);
    if (checked.status === 'refused') return refusal(checked.problems, 'project');
    if (checked.status === 'missing') return missingAnswer(checked.missing, 'project');

    const kind = (own.kind as string | undefined) ?? this.options.kinds[0]!.id;
    const project: Project = this.core.project(board, kind, (own.name as string | undefined) ?? this.options.defaultName);
    const findings = this.boards.findings(board);
    const paths = project.files.map((file) => `- ${file.path}`).join('\n');
    const text = [
      this.boards.text(findings),
      `The ${kind} project "${project.name}" for ${board}, each file a resource beside this text:\n${paths}`,
    ].join('\n\n');
    return {
      content: [{ type: 'text', text }, ...project.files.map(fileResource)],
      structuredContent: { name: project.name, board, kind, findings, files: project.files },
    };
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
    // As the sketch tool answers them; its output schema describes them.
    missing: { type: 'array', items: { type: 'object', properties: {}, required: outputSchema.properties.missing.items.required } },
    advice: outputSchema.properties.advice,
  },
  additionalProperties: false,
} as const;
