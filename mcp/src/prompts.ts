import { conditionsText } from './conditionText';
import { toolInfo } from './descriptor';
import { formControlEntries, requiredControlIds, withoutColon } from './formModel';
import type { SettingsCatalog } from './settingsCatalog';

// A prompt that walks a user through the settings the sketch needs, section by section, in the
// form's order, naming for each setting the argument it goes into.
export const setUpPrompt = {
  name: 'set_up_simplefoc_sketch',
  title: 'Set up a SimpleFOC sketch',
  description: 'Asks the user for the settings a SimpleFOC sketch needs, one part of the set-up at a time, and then writes the sketch.',
  arguments: [{ name: 'hardware', description: 'What the user has already said about the motor, driver and sensor.', required: false }],
};

// The settings the form can find missing, as its status line does (a required control that asks
// for a value, of a field that can be left unset: a choice without a null always holds one),
// grouped by when it asks for them, in page order.
function requiredByCondition(catalog: SettingsCatalog): string[] {
  const groups = new Map<string, string[]>();
  for (const { info, path } of formControlEntries) {
    const kind = catalog.byName.get(info.field)?.kind;
    if (!requiredControlIds.has(info.id) || kind === 'choice' || kind === 'boolean') continue;
    const when = conditionsText(path) ?? 'always';
    const entries = groups.get(when) ?? [];
    const entry = `${withoutColon(info.label)} (${info.field})`;
    if (!entries.includes(entry)) entries.push(entry);
    groups.set(when, entries);
  }
  return [...groups].map(([when, entries]) => `- ${when === 'always' ? 'Always' : `When ${when}`}: ${entries.join('; ')}`);
}

export function setUpPromptText(catalog: SettingsCatalog, hardware: string | undefined): string {
  return [
    `Help me write the Arduino sketch for my SimpleFOC motor set-up with the ${toolInfo.name} tool.`,
    ...(hardware ? [`What I have: ${hardware}`] : []),
    'Ask me, one part at a time, only for what my choices need. These settings are required:',
    ...requiredByCondition(catalog),
    'Start with the motor type, the driver (type or board) and the sensor type, since they decide which pins are asked for.',
    `Then call ${toolInfo.name} with every setting I gave. When it lists missing settings, ask me for those and call it again with the whole set; ` +
      'when it reports a problem, tell me and ask me again. Never invent pin numbers.',
  ].join('\n');
}
