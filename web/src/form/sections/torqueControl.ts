import type { SectionSpec } from '../formSpec';

export const torqueControlSection: SectionSpec = {
  key: 'torque-control',
  title: { text: 'What type of torque controller do you want to use?', docsPath: '/torque_control' },
};
