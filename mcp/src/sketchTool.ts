import type { CallToolResult } from '@modelcontextprotocol/sdk/types.js';
import type { BoardChecks } from './boardChecks';
import type { CheckedSettings, MissingSetting } from './checkedSettings';
import { withoutColon } from './formModel';
import { inputSchema } from './inputSchema';
import type { SettingsCatalog } from './settingsCatalog';

export const missingAdvice =
  'Ask the user for these values and call the tool again with the whole set of settings: every call takes all of them afresh, ' +
  'and a setting left out of a call is back at its default. Never invent pin numbers.';

export function toolError(text: string): CallToolResult {
  return { isError: true, content: [{ type: 'text', text }] };
}

// What a tool makes, as its answers name it: "sketch" or "project".
export type Made = 'sketch' | 'project';

export function refusal(problems: readonly string[], made: Made): CallToolResult {
  return toolError([`The arguments were not applied and no ${made} was written:`, ...problems.map((p) => `- ${p}`)].join('\n'));
}

function missingLine(m: MissingSetting): string {
  const help = m.help ? `: ${m.help}` : '';
  const options = m.options ? ` One of ${m.options.map((id) => `"${id}"`).join(', ')}.` : '';
  return `- ${m.name} (${withoutColon(m.label)})${help}${options}`;
}

export function missingAnswer(missing: MissingSetting[], made: Made): CallToolResult {
  const text = [`Required settings are missing, so no ${made} was written:`, ...missing.map(missingLine), missingAdvice].join('\n');
  return { content: [{ type: 'text', text }], structuredContent: { missing, advice: missingAdvice } };
}

// The tool: each call's arguments, checked, go into a record at its defaults as Import merges
// a settings file; the sketch comes back unless a setting that the form shows as required is
// unset. With a board, the core's findings for that board come with it. Every tool shares the
// server's one CheckedSettings, the way into the core's record.
export class SketchTool {
  constructor(
    private readonly settings: CheckedSettings,
    private readonly catalog: SettingsCatalog,
    private readonly boards: BoardChecks,
  ) {
    if (catalog.byName.has('board')) throw new Error('"board" is a setting and an argument of the sketch tool');
  }

  inputSchema() {
    const settings = inputSchema(this.catalog);
    const board = this.boards.schema('Optional: a board to check the settings against (the project tool names them)', false);
    return { ...settings, properties: { board, ...settings.properties } };
  }

  call(args: Readonly<Record<string, unknown>> = {}): CallToolResult {
    const { board, ...settings } = args;
    const withBoard = Object.hasOwn(args, 'board');
    const problem = withBoard ? this.boards.problem(board) : undefined;
    if (problem) return refusal([problem], 'sketch');
    const checked = withBoard ? this.settings.check(settings, board as string) : this.settings.check(args);
    if (checked.status === 'refused') return refusal(checked.problems, 'sketch');
    if (checked.status === 'missing') return missingAnswer(checked.missing, 'sketch');
    const sketch = checked.record.sketch();
    if (!withBoard) return { content: [{ type: 'text', text: sketch }], structuredContent: { sketch } };
    const findings = this.boards.findings(board as string);
    return {
      content: [{ type: 'text', text: `${this.boards.text(findings)}\n\n${sketch}` }],
      structuredContent: { sketch, board, findings },
    };
  }
}
