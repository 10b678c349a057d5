import { inBrackets, withoutColon, type FormControlInfo } from '../form/model';
import type { ValueProblem } from '../settings/types';

// What the status line says, in parts a view can make links of: the required settings still
// missing, then the values that will not compile, each with its control (for the label and the
// link; none when the form does not show one for the field) and the core's short reason.
export interface StatusProblem {
  control: FormControlInfo | undefined;
  name: string;
  reason: string;
}

export interface StatusParts {
  missing: readonly FormControlInfo[];
  problems: readonly StatusProblem[];
}

// A label as a name in a sentence: without its colon, and an optional one without its brackets.
const nameOf = (label: string): string => {
  const name = withoutColon(label);
  return inBrackets(name) ? name.slice(1, -1) : name;
};

export function statusProblems(problems: readonly ValueProblem[], shown: readonly FormControlInfo[]): StatusProblem[] {
  return problems.map(({ field, reason }) => {
    const control = shown.find((c) => c.field === field);
    return { control, name: control ? nameOf(control.label) : field, reason };
  });
}

const count = (n: number, one: string, many: string): string => `${n} ${n === 1 ? one : many}`;

// The sentence that stands before the list of values that will not compile.
export function problemsLead({ missing, problems }: StatusParts): string {
  const values = `${count(problems.length, 'value', 'values')} will not compile: `;
  return missing.length > 0 ? `. ${values.charAt(0).toUpperCase()}${values.slice(1)}` : `All required settings are filled, but ${values}`;
}

export const filledText = 'All required settings are filled.';

// The whole line as text: what the view shows, links included, and what its tests read.
export function statusText(parts: StatusParts): string {
  let text = parts.missing.length > 0 ? `Missing: ${parts.missing.map((c) => withoutColon(c.label)).join(', ')}` : '';
  if (parts.problems.length > 0) text += problemsLead(parts) + parts.problems.map((p) => `${p.name} (${p.reason})`).join(', ') + '.';
  return text || filledText;
}

// The line in short, for the top of the form.
export function statusSummary({ missing, problems }: StatusParts): string {
  const said = [
    missing.length > 0 ? `${count(missing.length, 'setting', 'settings')} missing` : '',
    problems.length > 0 ? `${count(problems.length, 'value', 'values')} will not compile` : '',
  ].filter(Boolean);
  return said.join(', ') || filledText;
}
