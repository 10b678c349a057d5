import type { CallToolResult } from '@modelcontextprotocol/sdk/types.js';
import type { CheckedSettings, MissingSetting } from './checkedSettings';
import { withoutColon } from './formModel';

export const missingAdvice =
  'Ask the user for these values and call the tool again with the whole set of settings: every call takes all of them afresh, ' +
  'and a setting left out of a call is back at its default. Never invent pin numbers.';

export function toolError(text: string): CallToolResult {
  return { isError: true, content: [{ type: 'text', text }] };
}

export function refusal(problems: readonly string[]): CallToolResult {
  return toolError(['The arguments were not applied and no sketch was written:', ...problems.map((p) => `- ${p}`)].join('\n'));
}

function missingLine(m: MissingSetting): string {
  const help = m.help ? `: ${m.help}` : '';
  const options = m.options ? ` One of ${m.options.map((id) => `"${id}"`).join(', ')}.` : '';
  return `- ${m.name} (${withoutColon(m.label)})${help}${options}`;
}

export function missingAnswer(missing: MissingSetting[]): CallToolResult {
  const text = ['Required settings are missing, so no sketch was written:', ...missing.map(missingLine), missingAdvice].join('\n');
  return { content: [{ type: 'text', text }], structuredContent: { missing, advice: missingAdvice } };
}

// The tool: each call's arguments, checked, go into a record at its defaults as Import merges
// a settings file; the sketch comes back unless a setting that the form shows as required is
// unset. Every tool shares the server's one CheckedSettings, the way into the core's record.
export class SketchTool {
  constructor(private readonly settings: CheckedSettings) {}

  call(args: Readonly<Record<string, unknown>> = {}): CallToolResult {
    const checked = this.settings.check(args);
    if (checked.status === 'refused') return refusal(checked.problems);
    if (checked.status === 'missing') return missingAnswer(checked.missing);
    const sketch = checked.record.sketch();
    return { content: [{ type: 'text', text: sketch }], structuredContent: { sketch } };
  }
}
