import type { SectionSpec } from '../formSpec';

export const monitoringSection: SectionSpec = {
  key: 'monitoring',
  title: { text: 'Select what you want to use:' },
};
