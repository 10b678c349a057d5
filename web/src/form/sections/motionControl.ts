import type { SectionSpec } from '../formSpec';

export const motionControlSection: SectionSpec = {
  key: 'motion-control',
  title: { text: 'What type of motion controller do you want to use?', docsPath: '/motion_control' },
};
