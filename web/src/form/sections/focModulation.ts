import type { SectionSpec } from '../formSpec';

export const focModulationSection: SectionSpec = {
  key: 'foc-modulation',
  title: {
    text: 'What type of FOC modulation do you want to use?',
    docsPath: '/bldcmotor#step-51-pwm-modulation-type',
    linkEnclosesHeading: true,
  },
};
