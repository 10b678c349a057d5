import type { CallToolResult } from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import { argumentProblems } from './checkArguments';
import { missingControls, withoutColon } from './formModel';
import type { SettingsCatalog } from './settingsCatalog';
import { ToolRecord } from './toolRecord';

export const missingAdvice = 'Ask the user for these values and call the tool again; never invent pin numbers.';

export interface MissingSetting {
  name: string;
  label: string;
}

function toolError(text: string): CallToolResult {
  return { isError: true, content: [{ type: 'text', text }] };
}

// The tool: each call's arguments go into a record at its defaults as Import merges a settings
// file; the sketch comes back unless a setting that the form shows as required is unset.
export class SketchTool {
  private readonly record: ToolRecord;

  constructor(
    private readonly core: Core,
    private readonly catalog: SettingsCatalog,
  ) {
    this.record = new ToolRecord(core, catalog);
  }

  call(args: Readonly<Record<string, unknown>> = {}): CallToolResult {
    const problems = argumentProblems(this.catalog, args);
    if (problems.length > 0) {
      return toolError(['The arguments were not applied and no sketch was written:', ...problems.map((p) => `- ${p}`)].join('\n'));
    }
    const outcome = this.record.importArguments(args);
    if (outcome.status !== 'imported') return toolError(`The settings could not be applied: ${outcome.message}`);

    const missing = this.missingSettings();
    if (missing.length > 0) {
      const lines = missing.map((m) => `- ${m.name} (${withoutColon(m.label)})`);
      return {
        content: [{ type: 'text', text: ['Required settings are missing, so no sketch was written:', ...lines, missingAdvice].join('\n') }],
        structuredContent: { missing, advice: missingAdvice },
      };
    }
    const sketch = this.record.sketch();
    return { content: [{ type: 'text', text: sketch }], structuredContent: { sketch } };
  }

  private missingSettings(): MissingSetting[] {
    return missingControls(this.record.reader()).map((control) => ({ name: control.field, label: control.label }));
  }
}
