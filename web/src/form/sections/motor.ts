import type { SectionSpec } from '../formSpec';

export const motorSection: SectionSpec = {
  key: 'motor',
  title: { text: 'What type of motor are you using?', docsPath: '/motors_config' },
};
