import { JsonNumber } from './jsonNumber';
import { nearestName } from './nearest';
import type { Setting, SettingsCatalog } from './settingsCatalog';

// Unknown names named one by one; the rest are counted.
const namedUnknownNames = 5;
// Longer names are shown cut short.
const shownNameLength = 80;

function describe(value: unknown): string {
  if (value === null) return 'null';
  if (value instanceof JsonNumber) return `${value.text} (a number)`;
  if (Array.isArray(value)) return 'a list';
  if (typeof value === 'object') return 'an object';
  if (typeof value === 'string') return JSON.stringify(value);
  return `${JSON.stringify(value)} (a ${typeof value})`;
}

const isNumber = (value: unknown): boolean =>
  value instanceof JsonNumber ? Number.isFinite(value.value) : typeof value === 'number' && Number.isFinite(value);

function problemWith(setting: Setting, value: unknown): string | undefined {
  // Null leaves any setting unset, as it leaves a choice without one.
  if (value === null) return undefined;
  const name = `"${setting.name}"`;
  switch (setting.kind) {
    case 'text':
      if (typeof value === 'string' || isNumber(value)) return undefined;
      if (value instanceof JsonNumber) return `${name} is ${value.text}, a number out of range.`;
      return `${name} must be a string or a number, not ${describe(value)}.`;
    case 'boolean':
      return typeof value === 'boolean' ? undefined : `${name} must be true or false, not ${describe(value)}.`;
    case 'choice':
    case 'choice-or-null': {
      if (typeof value === 'string' && setting.options.some((option) => option.id === value)) return undefined;
      const ids = setting.options.map((option) => `"${option.id}"`).join(', ');
      const orNull = ' or null';
      return `${name} must be one of ${ids}${orNull}, not ${describe(value)}.`;
    }
  }
}

const shownName = (name: string): string =>
  name.length > shownNameLength ? `${JSON.stringify(name.slice(0, shownNameLength))}... (${name.length} characters)` : `"${name}"`;

// Every argument that cannot be applied as given, one sentence each; empty when all can. Of
// the unknown names the first few are named, with the nearest setting where one is close.
export function argumentProblems(catalog: SettingsCatalog, args: Record<string, unknown>): string[] {
  const problems: string[] = [];
  const names = [...catalog.byName.keys()];
  let unknown = 0;
  for (const [name, value] of Object.entries(args)) {
    const setting = catalog.byName.get(name);
    if (!setting) {
      unknown += 1;
      if (unknown > namedUnknownNames) continue;
      const nearest = nearestName(name, names);
      problems.push(`${shownName(name)} is not a setting${nearest ? `; did you mean "${nearest}"?` : '.'}`);
      continue;
    }
    const problem = problemWith(setting, value);
    if (problem) problems.push(problem);
  }
  if (unknown > namedUnknownNames) problems.push(`${unknown - namedUnknownNames} more names are not settings either.`);
  return problems;
}
