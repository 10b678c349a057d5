import workedExample from '../../examples/worked-example.json';
import { settingDescription } from './inputSchema';
import type { SettingsCatalog } from './settingsCatalog';

// What the server offers to read beside its tool: the worked example's arguments and the
// reference of every setting, both from the tables the tool itself uses.

export interface ResourceInfo {
  uri: string;
  name: string;
  title: string;
  description: string;
  mimeType: string;
}

export const workedExampleResource: ResourceInfo = {
  uri: 'motoquill://examples/worked-example.json',
  name: 'worked-example',
  title: 'Worked example settings',
  description:
    'The arguments of a complete set-up (a BLDC motor on a 3-PWM driver with an AS5600 sensor, velocity control and Commander): ' +
    'generate_simplefoc_code takes them as they are.',
  mimeType: 'application/json',
};

export const settingsReferenceResource: ResourceInfo = {
  uri: 'motoquill://reference/settings',
  name: 'settings-reference',
  title: 'Settings reference',
  description: 'Every argument of generate_simplefoc_code: what it is, when it applies, its default and the values it takes.',
  mimeType: 'text/markdown',
};

export const resources: readonly ResourceInfo[] = [workedExampleResource, settingsReferenceResource];

function settingsReference(catalog: SettingsCatalog): string {
  const lines = [
    '# generate_simplefoc_code: settings',
    '',
    'Every call takes the whole set of settings; each one left out is at its default.',
    '',
  ];
  for (const setting of catalog.settings) {
    lines.push(`## ${setting.name}`, '', settingDescription(setting, true), '', `Default: ${JSON.stringify(setting.default)}`, '');
  }
  return lines.join('\n');
}

// The text of a resource, or undefined for an address the server does not have.
export function resourceText(uri: string, catalog: SettingsCatalog): string | undefined {
  if (uri === workedExampleResource.uri) return `${JSON.stringify(workedExample, null, 2)}\n`;
  if (uri === settingsReferenceResource.uri) return settingsReference(catalog);
  return undefined;
}
