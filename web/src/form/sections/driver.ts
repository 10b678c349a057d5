import type { SectionSpec } from '../formSpec';
import { allOf, anyOf, fieldIs, fieldNot, is, threePhase } from './conditions';
import { textField } from './tableRows';

// prettier-ignore
export const driverSection: SectionSpec = {
  key: 'driver',
  title: { text: 'What driver type do you want to use or what board are you using?', docsPath: '/drivers_config' },
  optionRow: [
    {
      kind: 'options',
      name: 'driver',
      label: 'Driver type:',
      field: 'pwmDriverType',
      rule: 'selectDriverType',
      clears: true,
      tooltipOn: 'pair-and-label',
      when: fieldIs('driverBoard', 'other'),
      options: [
        { id: '3pwm', label: 'BLDC Driver 3 PWM', tooltip: '3-PWM BLDC driver: one PWM pin per phase (e.g. L6234, DRV8313).', when: threePhase },
        { id: '6pwm', label: 'BLDC Driver 6 PWM', tooltip: '6-PWM BLDC driver: high-side and low-side PWM pins for each of the 3 phases (e.g. DRV8302).', when: threePhase },
        { id: '2pwm4', label: 'Stepper Driver 2 PWM 4 DIR (1 PWM and 2 IN per phase)', tooltip: 'Stepper driver with 1 PWM pin and 2 direction/IN pins per phase (e.g. DRV8825-style IN1/IN2 inputs).', when: is('isStepper') },
        { id: '2pwm2', label: 'Stepper Driver 2 PWM 2 DIR (1 PWM and 1 DIR per phase)', tooltip: 'Stepper driver with 1 PWM pin and 1 DIR pin per phase.', when: is('isStepper') },
        { id: '4pwm', label: 'Stepper Driver 4 PWM', tooltip: 'Stepper driver with 2 PWM pins per phase (e.g. L298N).', when: is('isStepper') },
      ],
    },
    {
      kind: 'selector',
      id: 'boardselector',
      field: 'driverBoard',
      rule: 'selectDriverBoard',
      label: 'Board selector:',
      tooltip: "Pick a known board to preconfigure the pins/current sensing, or 'Other' to enter your own driver pins.",
      ownLine: true,
      options: [
        { value: 'other', label: 'Other' },
        { value: 'simplefocshield', label: 'SimpleFOCShield', when: threePhase },
        { value: 'simplefocmini', label: 'SimpleFOCMini', when: threePhase },
        { value: 'bg431besc1', label: 'B-G431B-ESC1', when: threePhase },
        { value: 'l298n', label: 'L298N', when: is('isStepper') },
      ],
    },
  ],
  settings: [
    {
      // 3-PWM pins, also those of the SimpleFOCShield and SimpleFOCMini
      when: anyOf(fieldIs('pwmDriverType', '3pwm'), fieldIs('driverBoard', 'simplefocshield', 'simplefocmini')),
      lines: [
        {
          space: true,
          items: [
            textField('pwma', 'PWM pin phase A:', 'Microcontroller pin connected to the phase A PWM input of the driver.', 'pwmA'),
            textField('pwmb', 'PWM pin phase B:', 'Microcontroller pin connected to the phase B PWM input of the driver.', 'pwmB'),
            textField('pwmc', 'PWM pin phase C:', 'Microcontroller pin connected to the phase C PWM input of the driver.', 'pwmC'),
          ],
        },
        { items: [textField('enable3pwm', '(Enable pin):', 'Optional enable pin of the driver (active high). Leave empty if the driver has no enable pin or it is hard-wired.', 'enable3pwm')] },
      ],
      after: [{ kind: 'picture', src: 'img3pwm.png', alt: '3pwm', height: 250 }],
    },
    {
      when: allOf(fieldIs('pwmDriverType', '6pwm'), fieldNot('driverBoard', 'bg431besc1')),
      lines: [
        {
          space: true,
          items: [
            textField('pwmah', 'PWM high pin phase A:', 'Microcontroller pin connected to the high-side PWM input of phase A.', 'pwmAh'),
            textField('pwmbh', 'PWM high pin phase B:', 'Microcontroller pin connected to the high-side PWM input of phase B.', 'pwmBh'),
            textField('pwmch', 'PWM high pin phase C:', 'Microcontroller pin connected to the high-side PWM input of phase C.', 'pwmCh'),
          ],
        },
        {
          space: true,
          items: [
            textField('pwmal', 'PWM low pin phase A:', 'Microcontroller pin connected to the low-side PWM input of phase A.', 'pwmAl'),
            textField('pwmbl', 'PWM low pin phase B:', 'Microcontroller pin connected to the low-side PWM input of phase B.', 'pwmBl'),
            textField('pwmcl', 'PWM low pin phase C:', 'Microcontroller pin connected to the low-side PWM input of phase C.', 'pwmCl'),
          ],
        },
        { items: [textField('enable6pwm', '(Enable pin):', 'Optional enable pin of the driver (active high). Leave empty if not used.', 'enable6pwm')] },
      ],
      after: [{ kind: 'picture', src: 'img6pwm.png', alt: '6pwm', height: 250 }],
    },
    {
      when: fieldIs('pwmDriverType', '2pwm4'),
      lines: [
        {
          space: true,
          items: [
            textField('pwm1', 'PWM 1:', 'Microcontroller PWM pin of phase 1.', 'pwm1'),
            textField('phase1a', 'IN 1 phase 1:', 'First direction/IN pin of phase 1 (IN1).', 'phase1a'),
            textField('phase1b', 'IN 2 phase 1:', 'Second direction/IN pin of phase 1 (IN2).', 'phase1b'),
          ],
        },
        {
          space: true,
          items: [
            textField('pwm2', 'PWM 2:', 'Microcontroller PWM pin of phase 2.', 'pwm2'),
            textField('phase2a', 'IN 1 phase 2:', 'First direction/IN pin of phase 2 (IN1).', 'phase2a'),
            textField('phase2b', 'IN 2 phase 2:', 'Second direction/IN pin of phase 2 (IN2).', 'phase2b'),
          ],
        },
        {
          items: [
            textField('enable2pwm41', '(Enable pin 1):', 'Optional enable pin for phase 1 (active high).', 'enable2pwm41'),
            textField('enable2pwm42', '(Enable pin 2):', 'Optional enable pin for phase 2 (active high).', 'enable2pwm42'),
          ],
        },
      ],
      after: [{ kind: 'picture', src: 'img2pwm4.png', alt: '2pwm4', height: 300 }],
    },
    {
      when: fieldIs('pwmDriverType', '2pwm2'),
      lines: [
        {
          space: true,
          items: [
            textField('pwmphase1', 'PWM pin phase 1:', 'Microcontroller PWM pin of phase 1.', 'pwmPhase1'),
            textField('dirphase1', 'DIR pin phase 1:', 'Microcontroller direction (DIR) pin of phase 1.', 'dirPhase1'),
          ],
        },
        {
          space: true,
          items: [
            textField('pwmphase2', 'PWM pin phase 2:', 'Microcontroller PWM pin of phase 2.', 'pwmPhase2'),
            textField('dirphase2', 'DIR pin phase 2:', 'Microcontroller direction (DIR) pin of phase 2.', 'dirPhase2'),
          ],
        },
        {
          items: [
            textField('enable2pwm21', '(Enable pin 1):', 'Optional enable pin for phase 1 (active high).', 'enable2pwm21'),
            textField('enable2pwm22', '(Enable pin 2):', 'Optional enable pin for phase 2 (active high).', 'enable2pwm22'),
          ],
        },
      ],
      after: [{ kind: 'picture', src: 'img2pwm2.png', alt: '2pwm2', height: 300 }],
    },
    {
      // 4-PWM pins, also those of the L298N
      when: anyOf(fieldIs('pwmDriverType', '4pwm'), fieldIs('driverBoard', 'l298n')),
      lines: [
        {
          space: true,
          items: [
            textField('pwm1a', 'PWM pin phase 1 A:', 'Microcontroller PWM pin for phase 1 A (first half-bridge of phase 1).', 'pwm1a'),
            textField('pwm1b', 'PWM pin phase 1 B:', 'Microcontroller PWM pin for phase 1 B (second half-bridge of phase 1).', 'pwm1b'),
          ],
        },
        {
          space: true,
          items: [
            textField('pwm2a', 'PWM pin phase 2 A:', 'Microcontroller PWM pin for phase 2 A (first half-bridge of phase 2).', 'pwm2a'),
            textField('pwm2b', 'PWM pin phase 2 B:', 'Microcontroller PWM pin for phase 2 B (second half-bridge of phase 2).', 'pwm2b'),
          ],
        },
        {
          items: [
            textField('enable4pwm1', '(Enable pin 1):', 'Optional enable pin for phase 1 (active high). On an L298N this is usually ENA.', 'enable4pwm1'),
            textField('enable4pwm2', '(Enable pin 2):', 'Optional enable pin for phase 2 (active high). On an L298N this is usually ENB.', 'enable4pwm2'),
          ],
        },
      ],
      after: [{ kind: 'picture', src: 'img4pwm.png', alt: '4pwm', height: 250 }],
    },
    {
      when: fieldIs('driverBoard', 'bg431besc1'),
      lines: [],
      after: [{ kind: 'note', text: 'The PWM pins of the B-G431B-ESC1 are fixed by the board and are filled in automatically.' }],
    },
    {
      // power supply, shared by every driver type and board
      when: anyOf(
        fieldIs('pwmDriverType', '3pwm', '6pwm', '2pwm4', '2pwm2', '4pwm'),
        fieldIs('driverBoard', 'simplefocshield', 'simplefocmini', 'bg431besc1', 'l298n'),
      ),
      lines: [
        {
          items: [
            textField('psuvoltage', '(Power supply voltage (default 12V)):', 'Power supply voltage feeding the driver in [V]. Default is 12 V. Used to compute the maximum phase voltage.', 'psuVoltage'),
            textField('drivervoltagelimit', '(Voltage limit):', 'Maximum voltage the driver may apply to the motor phases in [V]. Defaults to the power supply voltage.', 'driverVoltageLimit'),
          ],
        },
      ],
    },
  ],
};
