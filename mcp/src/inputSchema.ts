import { appliesWhen } from './conditionText';
import { withoutColon } from './formModel';
import type { Setting, SettingsCatalog } from './settingsCatalog';

type JsonSchema = Record<string, unknown>;

const sentence = (text: string): string => (/[.!?)]$/.test(text) ? text : `${text}.`);

// What the form tells a user about a setting: the section and label of each control with its
// help text, when the form shows it, for a choice what each identifier stands for, and for a
// value written as code what the library takes there.
export function settingDescription(setting: Setting): string {
  const controls = new Set(
    setting.controls.map((control) => {
      const label = `Under "${control.section}": ${withoutColon(control.label)}`;
      return control.help ? `${label}: ${control.help}` : label;
    }),
  );
  const parts = [...controls].map(sentence);
  const when = appliesWhen(setting);
  parts.push(when ? `Applies when ${when}.` : 'Always applies.');
  if (setting.expects) parts.push(`Written into the sketch as code: ${setting.expects}.`);
  if (setting.options.length > 0) {
    const options = setting.options.map((option) => `"${option.id}" (${option.label})`).join(', ');
    parts.push(`Options: ${options}${setting.kind === 'choice-or-null' ? '; null for none' : ''}.`);
  }
  return parts.join(' ');
}

function settingSchema(setting: Setting): JsonSchema {
  const ids = setting.options.map((option) => option.id);
  const description = settingDescription(setting);
  switch (setting.kind) {
    case 'text':
      // As in a settings file, a number stands for its JSON text ("7" for 7).
      return { type: ['string', 'number'], description, default: setting.default };
    case 'boolean':
      return { type: 'boolean', description, default: setting.default };
    case 'choice':
      return { type: 'string', enum: ids, description, default: setting.default };
    case 'choice-or-null':
      return { type: ['string', 'null'], enum: [...ids, null], description, default: setting.default };
  }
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
    properties: { field: { type: ['string', 'null'] }, text: { type: 'string' } },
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
