import type { SectionSpec } from '../formSpec';
import { allOf, is, not, threePhase } from './conditions';

const offered = allOf(is('hasMotor'), is('hasSensor'));

// prettier-ignore
export const focModulationSection: SectionSpec = {
  key: 'foc-modulation',
  title: {
    text: 'What type of FOC modulation do you want to use?',
    docsPath: '/bldcmotor#step-51-pwm-modulation-type',
    linkEnclosesHeading: true,
  },
  optionRow: [
    {
      kind: 'options',
      name: 'focmodulation',
      label: '(FOC modulation):',
      field: 'focModulation',
      rule: 'selectFocModulation',
      clears: true,
      when: offered,
      options: [
        { id: 'sinepwm', label: 'Sine PWM (default)', tooltip: 'Sinusoidal PWM (default).' },
        { id: 'trapezoid120', label: 'Trapezoid 120', tooltip: 'Trapezoidal 120° modulation (6-step, BLDC only).', when: is('isBldc') },
        { id: 'trapezoid150', label: 'Trapezoid 150', tooltip: 'Trapezoidal 150° modulation (BLDC only).', when: is('isBldc') },
        { id: 'spacevectorpwm', label: 'Space vector modulation (SVM)', tooltip: 'Space vector modulation — better DC bus voltage utilisation.', when: threePhase },
      ],
    },
    { kind: 'note', class: 'hint', text: 'Available after selecting a motor type and a closed-loop sensor.', when: not(offered) },
  ],
};
