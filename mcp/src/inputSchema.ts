import { appliesWhen } from './conditionText';
import { withoutColon } from './formModel';
import type { Setting, SettingsCatalog } from './settingsCatalog';

type JsonSchema = Record<string, unknown>;

const sentence = (text: string): string => (/[.!?)]$/.test(text) ? text : `${text}.`);

// What the form tells a user about a setting: the label of each control with its help text,
// for a choice what each identifier stands for, and for a value written as code its kind. In
// full (the settings reference) also its section, when the form shows it and what a code value
// takes; in the schema those are said once for all settings (appliesText, kindsText).
export function settingDescription(setting: Setting, full = false): string {
  const controls = new Set(
    setting.controls.map((control) => {
      const label = full ? `Under "${control.section}": ${withoutColon(control.label)}` : withoutColon(control.label);
      return control.help ? `${label}: ${control.help}` : label;
    }),
  );
  const parts = [...controls].map(sentence);
  if (full) {
    const when = appliesWhen(setting);
    parts.push(when ? `Applies when ${when}.` : 'Always applies.');
  }
  if (setting.argument)
    parts.push(full && setting.expects ? `Written into the sketch as code: ${setting.expects}.` : `[${setting.argument}]`);
  if (setting.options.length > 0) {
    // A label that only spells its identifier again ("bldc" (BLDC)) is left out.
    const spelt = (option: { id: string; label: string }) => option.label.toLowerCase().replace(/[^a-z0-9]/g, '') === option.id;
    const options = setting.options.map((option) => (spelt(option) ? `"${option.id}"` : `"${option.id}" (${option.label})`)).join(', ');
    parts.push(`Options: ${options}${setting.kind === 'choice-or-null' ? '; leave out for none' : ''}.`);
  }
  return parts.join(' ');
}

// What each kind of value the sketch writes as code takes, in the core's words.
export function kindsText(catalog: SettingsCatalog): string {
  const kinds = new Map(catalog.settings.filter((s) => s.argument && s.expects).map((s) => [s.argument!, s.expects!]));
  const each = [...kinds].map(([kind, expects]) => `[${kind}] ${expects}`).join('; ');
  return `A setting marked [kind] is written into the sketch as code and must compile there: ${each}.`;
}

// When the form shows each setting, one line per condition with the settings it shows; the
// others always apply. A setting given where it does not apply is refused.
export function appliesText(catalog: SettingsCatalog): string {
  const groups = new Map<string, string[]>();
  for (const setting of catalog.settings) {
    const when = appliesWhen(setting);
    if (when) groups.set(when, [...(groups.get(when) ?? []), setting.name]);
  }
  const lines = [...groups].map(([when, names]) => `- when ${when}: ${names.join(', ')}`);
  return ['Settings apply only where the form shows them (the others always apply); leave out the rest:', ...lines].join('\n');
}

// A text setting is a string (a number is taken as its text too, as in a settings file), a
// choice one of its identifiers; a single type each, which every client's schema reader takes.
// A default is given where it is not "unset".
function settingSchema(setting: Setting): JsonSchema {
  const ids = setting.options.map((option) => option.id);
  const schema: JsonSchema = { type: setting.kind === 'boolean' ? 'boolean' : 'string' };
  if (ids.length > 0) schema['enum'] = ids;
  schema['description'] = settingDescription(setting);
  if (setting.default !== '' && setting.default !== null) schema['default'] = setting.default;
  return schema;
}

// The tool's arguments: the members of a settings file, every one optional.
export function inputSchema(catalog: SettingsCatalog): {
  type: 'object';
  properties: Record<string, JsonSchema>;
  additionalProperties: false;
} {
  return {
    type: 'object',
    properties: Object.fromEntries(catalog.settings.map((setting) => [setting.name, settingSchema(setting)])),
    additionalProperties: false,
  };
}

// What the core finds wrong with the record on a board, in an answer for one.
const findingsSchema = {
  type: 'array',
  description: "The board's findings: the argument to change (null: the set-up as a whole) and why.",
  items: {
    type: 'object',
    properties: {
      field: { anyOf: [{ type: 'string' }, { type: 'null' }] },
      text: { type: 'string' },
    },
    required: ['field', 'text'],
    additionalProperties: false,
  },
} as const;

export const outputSchema = {
  type: 'object',
  description: 'Either the sketch, or the required settings that are missing and what to do about them.',
  properties: {
    sketch: { type: 'string', description: 'The complete Arduino sketch.' },
    board: { type: 'string' },
    findings: findingsSchema,
    missing: {
      type: 'array',
      description: 'The required settings that are missing: no sketch is written until they are given.',
      items: {
        type: 'object',
        properties: {
          name: { type: 'string', description: 'The argument name.' },
          label: { type: 'string', description: "The form's label of the setting." },
          help: { type: 'string', description: "The form's help text of the setting." },
          options: { type: 'array', items: { type: 'string' }, description: 'For a choice, the identifiers the form offers there.' },
        },
        required: ['name', 'label'],
        additionalProperties: false,
      },
    },
    advice: { type: 'string' },
  },
  additionalProperties: false,
} as const;
