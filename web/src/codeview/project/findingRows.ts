import { withoutColon, type FormControlInfo } from '../../form/model';
import type { ProjectFinding } from '../../settings/types';

// A finding as the Save project dialog shows it: when its field has a control the form shows,
// the words that name the field link to it (the label the sentence starts with, or the whole
// sentence if it does not start with it); otherwise the sentence is plain text.
export interface FindingRow {
  control: FormControlInfo | null;
  link: string;
  rest: string;
}

export function findingRows(findings: readonly ProjectFinding[], shown: readonly FormControlInfo[]): FindingRow[] {
  return findings.map(({ field, text }) => {
    const control = field === null ? undefined : shown.find((c) => c.field === field);
    if (!control) return { control: null, link: '', rest: text };
    const label = withoutColon(control.label);
    return text.startsWith(label) ? { control, link: label, rest: text.slice(label.length) } : { control, link: text, rest: '' };
  });
}
