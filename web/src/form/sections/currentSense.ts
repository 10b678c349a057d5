import type { SectionSpec } from '../formSpec';

export const currentSenseSection: SectionSpec = {
  key: 'current-sense',
  title: { text: 'What type of current sensing are you using or what board are you using?', docsPath: '/current_sense' },
};
