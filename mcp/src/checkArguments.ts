import { nearestName } from './nearest';
import type { Setting, SettingsCatalog } from './settingsCatalog';

function describe(value: unknown): string {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'a list';
  if (typeof value === 'object') return 'an object';
  if (typeof value === 'string') return JSON.stringify(value);
  return `${JSON.stringify(value)} (a ${typeof value})`;
}

function problemWith(setting: Setting, value: unknown): string | undefined {
  const name = `"${setting.name}"`;
  switch (setting.kind) {
    case 'text':
      if (typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value))) return undefined;
      return `${name} must be a string or a number, not ${describe(value)}.`;
    case 'boolean':
      return typeof value === 'boolean' ? undefined : `${name} must be true or false, not ${describe(value)}.`;
    case 'choice':
    case 'choice-or-null': {
      if (value === null && setting.kind === 'choice-or-null') return undefined;
      if (typeof value === 'string' && setting.options.some((option) => option.id === value)) return undefined;
      const ids = setting.options.map((option) => `"${option.id}"`).join(', ');
      const orNull = setting.kind === 'choice-or-null' ? ' or null' : '';
      return `${name} must be one of ${ids}${orNull}, not ${describe(value)}.`;
    }
  }
}

// Every argument that cannot be applied as given, one sentence each; empty when all can.
export function argumentProblems(catalog: SettingsCatalog, args: Record<string, unknown>): string[] {
  const problems: string[] = [];
  for (const [name, value] of Object.entries(args)) {
    const setting = catalog.byName.get(name);
    if (!setting) {
      const nearest = nearestName(name, [...catalog.byName.keys()]);
      problems.push(`"${name}" is not a setting${nearest ? `; did you mean "${nearest}"?` : '.'}`);
      continue;
    }
    const problem = problemWith(setting, value);
    if (problem) problems.push(problem);
  }
  return problems;
}
