import type { SectionSpec } from '../formSpec';

export const sensorSection: SectionSpec = {
  key: 'sensor',
  title: { text: 'What angle / position sensor are you using?', docsPath: '/sensors' },
};
