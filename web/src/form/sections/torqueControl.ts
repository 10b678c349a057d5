import type { SectionSpec } from '../formSpec';
import { is } from './conditions';

const needsCurrentSense = is('hasCurrentSense');

// prettier-ignore
export const torqueControlSection: SectionSpec = {
  key: 'torque-control',
  title: { text: 'What type of torque controller do you want to use?', docsPath: '/torque_control' },
  optionRow: [
    {
      kind: 'options',
      name: 'torquecontroller',
      label: '(Torque control):',
      field: 'torqueController',
      rule: 'selectTorqueController',
      clears: true,
      options: [
        { id: 'voltage', label: 'Voltage (default)', tooltip: 'Voltage torque control (default) — no current sensing needed.' },
        { id: 'estimatedcurrent', label: 'Estimated current', tooltip: 'Model-based current estimation using phase resistance and KV — no current sensing needed, but R and KV must be set.' },
        { id: 'dccurrent', label: 'DC current', tooltip: 'DC current control (one current magnitude) — requires current sensing.', when: needsCurrentSense },
        { id: 'foccurrent', label: 'FOC current', tooltip: 'FOC current control (dq PI controllers) — requires current sensing.', when: needsCurrentSense },
      ],
    },
  ],
};
