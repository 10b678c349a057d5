import type { SectionSpec } from '../formSpec';
import { anyOf, fieldIs, is, isSet } from './conditions';
import { textField } from './tableRows';

const twoCoilFamily = anyOf(is('isStepper'), is('isHybrid'));

// prettier-ignore
export const motorSection: SectionSpec = {
  key: 'motor',
  title: { text: 'What type of motor are you using?', docsPath: '/motors_config' },
  optionRow: [
    {
      kind: 'options',
      name: 'motor',
      label: 'Motor type:',
      field: 'motorType',
      rule: 'selectMotorType',
      clears: true,
      tooltipOn: 'label',
      options: [
        { id: 'bldc', label: 'BLDC', tooltip: 'Brushless DC motor (3 phases)' },
        { id: 'stepper', label: 'Stepper', tooltip: '2-phase stepper motor' },
        { id: 'hybrid', label: 'Hybrid stepper', tooltip: 'Hybrid stepper motor (driven like a BLDC with 3 half-bridges)' },
      ],
    },
  ],
  settings: [
    {
      when: isSet('motorType'),
      lines: [
        {
          items: [
            textField('polepairs', 'Pole pairs:', 'Number of pole pairs (pole pairs, not poles). E.g. 7 for many gimbal motors, 11 for a hoverboard motor.', 'polePairs'),
            textField('phaseresistance', '(Phase resistance):', 'Motor phase resistance in Ohm [Ω]. Optional here, but needed for estimated_current torque control and for motor characterisation.', 'phaseResistance'),
            textField('kvrating', '(K<sub>v</sub> rating):', 'Motor KV rating in rpm/V (1/K_bemf). Optional; used for back-EMF estimation / estimated_current torque control.', 'kvRating'),
            textField('inductance', '(Inductance L<sub>q</sub>):', 'Motor q-axis phase inductance in Henry [H]. Optional; used for current control tuning, decoupling and estimated_current.', 'inductance', is('isBldc')),
            textField('inductancebldcd', '(Inductance L<sub>d</sub>):', 'Motor d-axis phase inductance in Henry [H]. Optional; only needed for advanced current control (field weakening / decoupling).', 'inductanceBldcD', is('isBldc')),
            textField('inductanced', '(Inductance L<sub>d</sub>):', 'Motor d-axis phase inductance in Henry [H]. Optional; used for current control tuning, decoupling and estimated_current.', 'inductanceD', twoCoilFamily),
            textField('inductanceq', '(Inductance L<sub>q</sub>):', 'Motor q-axis phase inductance in Henry [H]. Optional; used for current control tuning, decoupling and estimated_current.', 'inductanceQ', twoCoilFamily),
          ],
        },
        {
          items: [
            textField('voltagelimit', '(Voltage limit):', 'Maximum voltage the motor may receive in [V]. Limits the q-axis voltage. Should be lower than or equal to the driver voltage limit. Good starting value for high-resistance motors: 1–3 V.', 'voltageLimit'),
            textField('velocitylimit', '(Velocity limit [rad/s] (default 20)):', 'Maximum motor velocity in [rad/s]. Default is 20 rad/s. Limits the output of the position controller and open-loop velocity.', 'velocityLimit'),
          ],
        },
        {
          items: [
            textField('voltagealign', '(Voltage sensor align [V]):', 'Voltage applied during sensor/driver alignment [V]. Default 3 V. Should be low for high-resistance motors.', 'voltageAlign'),
            textField('velocityindex', '(Velocity index search [rad/s]):', 'Velocity used to search for the encoder index pulse during initFOC() [rad/s]. Default 1 rad/s.', 'velocityIndex'),
            textField('sensoroffset', '(Sensor offset [rad]):', 'User-defined sensor zero offset in [rad].', 'sensorOffset'),
            textField('zeroelectricoffset', '(Zero electric angle [rad]):', 'Zero electric angle in [rad]. When set (with sensor direction), initFOC() skips the alignment procedure.', 'zeroElectricOffset'),
            {
              kind: 'list',
              id: 'sensordirection',
              field: 'sensorDirection',
              label: '(Sensor direction):',
              tooltip: 'Direction of the motor relative to the sensor (CW or CCW). When set, initFOC() skips the direction detection.',
              entries: [
                { text: 'Select', value: '' },
                { text: 'Direction::CW', value: 'Direction::CW' },
                { text: 'Direction::CCW', value: 'Direction::CCW' },
              ],
            },
          ],
        },
        {
          when: anyOf(is('hasCurrentSense'), fieldIs('torqueController', 'estimatedcurrent')),
          items: [
            textField('currentlimit', '(Current limit (default 2A)):', 'Maximum motor current in Ampere [A]. Default 2 A. Used by current-based torque control (estimated_current, dc_current, foc_current).', 'currentLimit'),
          ],
        },
      ],
    },
  ],
};
