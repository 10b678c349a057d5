import type { CallToolResult } from '@modelcontextprotocol/sdk/types.js';
import type { Core } from '../../web/src/settings/core';
import type { PredicateName } from '../../web/src/settings/types';
import { argumentProblems } from './checkArguments';
import type { FormModel } from './formModel';
import type { SettingsCatalog } from './settingsCatalog';

export const missingAdvice = 'Ask the user for these values and call the tool again; never invent pin numbers.';

export interface MissingSetting {
  name: string;
  label: string;
}

function isUnset(value: unknown): boolean {
  return value === '' || value === null;
}

function toolError(text: string): CallToolResult {
  return { isError: true, content: [{ type: 'text', text }] };
}

// One call of the tool: the arguments go into a record at its defaults as Import merges a
// settings file; the sketch comes back unless a setting the form shows as required is unset.
export function callSketchTool(core: Core, model: FormModel, catalog: SettingsCatalog, args: Record<string, unknown> = {}): CallToolResult {
  const problems = argumentProblems(catalog, args);
  if (problems.length > 0) {
    return toolError(['The arguments were not applied and no sketch was written:', ...problems.map((p) => `- ${p}`)].join('\n'));
  }

  const outcome = core.importText(JSON.stringify({ ...catalog.defaults, ...args }));
  if (outcome.status !== 'imported') return toolError(`The settings could not be applied: ${outcome.message}`);

  const values = core.values();
  const predicates = core.predicates();
  const shown = model.shownControls({
    field: (name) => values[name] ?? null,
    predicate: (name: PredicateName) => predicates[name],
  });
  const missing: MissingSetting[] = [];
  for (const control of shown) {
    if (control.required && isUnset(values[control.field]) && !missing.some((m) => m.name === control.field)) {
      missing.push({ name: control.field, label: control.label });
    }
  }

  if (missing.length > 0) {
    const lines = missing.map((m) => `- ${m.name}: ${m.label}`);
    return {
      content: [{ type: 'text', text: ['Required settings are missing, so no sketch was written:', ...lines, missingAdvice].join('\n') }],
      structuredContent: { missing, advice: missingAdvice },
    };
  }
  const sketch = core.generate();
  return { content: [{ type: 'text', text: sketch }], structuredContent: { sketch } };
}
