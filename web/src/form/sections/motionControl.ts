import { choiceOptions, type TextFieldName } from '../../settings/types';
import type { SectionSpec, TextFieldSpec } from '../formSpec';
import { fieldIs, is, not } from './conditions';
import { textField } from './tableRows';

const closedLoop = is('hasSensor');
const openLoop = not(closedLoop);

// Which tuning groups each mode shows; the downsampling group shows for every mode.
const anyMode = fieldIs('motionController', ...choiceOptions.motionController);
const velocityModes = fieldIs('motionController', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol');
const angleModes = fieldIs('motionController', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol');

// The velocity PID gains stand loose on their line, label and field each with the help text.
const looseField = (id: string, label: string, tooltip: string, field: TextFieldName): TextFieldSpec => ({
  ...textField(id, label, tooltip, field),
  pair: false,
});

// prettier-ignore
export const motionControlSection: SectionSpec = {
  key: 'motion-control',
  title: { text: 'What type of motion controller do you want to use?', docsPath: '/motion_control' },
  optionalFields: true, // no label here is in brackets, yet every value is optional
  optionRow: [
    {
      kind: 'options',
      name: 'motioncontroller',
      label: '(Motion control):',
      field: 'motionController',
      rule: 'selectMotionController',
      clears: true,
      options: [
        { id: 'torquecontrol', label: 'Torque (default)', tooltip: 'Direct torque control — the target is a torque (voltage or current depending on the torque controller).', when: closedLoop },
        { id: 'velocitycontrol', label: 'Velocity', tooltip: 'Closed-loop velocity control using the velocity PID controller.', when: closedLoop },
        { id: 'anglecontrol', label: 'Angle / position', tooltip: 'Closed-loop position control: angle P controller feeding the velocity PID (cascade).', when: closedLoop },
        { id: 'anglenocascadecontrol', label: 'Angle / position (no cascade)', tooltip: 'Closed-loop position control with a single P controller — no velocity PID cascade.', when: closedLoop },
        { id: 'customcontrol', label: 'Custom (advanced)', tooltip: 'Use your own control function: float customMotionControl(FOCMotor* motor).', when: closedLoop },
        { id: 'velocityopenloopcontrol', label: 'Velocity open-loop', tooltip: 'Open-loop velocity control — no sensor needed.', when: openLoop },
        { id: 'angleopenloopcontrol', label: 'Angle / position open-loop', tooltip: 'Open-loop position control — no sensor needed.', when: openLoop },
      ],
    },
  ],
  settings: [
    {
      when: anyMode,
      lines: [
        {
          // velocity PID
          when: velocityModes,
          items: [
            looseField('pvel', 'Velocity PID controller: K<sub>P</sub>:', 'Velocity PID proportional gain. Default 0.5.', 'pVel'),
            looseField('ivel', 'K<sub>I</sub>:', 'Velocity PID integral gain. Default 10.', 'iVel'),
            looseField('dvel', 'K<sub>D</sub>:', 'Velocity PID derivative gain. Default 0.', 'dVel'),
          ],
        },
        {
          // angle P
          when: angleModes,
          items: [textField('pangle', 'Angle / position P controller P value:', 'Proportional gain of the angle (position) P controller. Default 20.', 'pAngle')],
        },
        {
          // velocity filter and PID limits
          when: velocityModes,
          items: [
            textField('velfilter', 'Velocity low-pass filter Tf:', 'Velocity low-pass filter time constant Tf in seconds [s]. Default 0.005 s. Lower = less lag but noisier velocity.', 'velFilter'),
            textField('veloutputramp', 'PID output ramp:', 'Maximum change rate of the PID output (jerk limiting), in output units per second.', 'velOutputRamp'),
            textField('vellimit', 'PID limit:', 'Maximum output value (limit) of the velocity PID controller.', 'velLimit'),
            textField('velsampling', 'PID sampling time:', 'Fixed PID sampling time Ts in seconds [s]. Leave empty to measure the elapsed time automatically.', 'velSampling'),
          ],
        },
        {
          // feed-forward
          when: velocityModes,
          items: [
            textField('feedforwardvelocity', 'Velocity feed-forward:', 'Velocity feed-forward term: added to the velocity target (rad/s).', 'feedForwardVelocity'),
            textField('feedforwardcurrentq', 'Current feed-forward q:', 'Current feed-forward on the q-axis in Ampere [A].', 'feedForwardCurrentQ'),
            textField('feedforwardcurrentd', 'Current feed-forward d:', 'Current feed-forward on the d-axis in Ampere [A].', 'feedForwardCurrentD'),
            textField('feedforwardvoltageq', 'Voltage feed-forward q:', 'Voltage feed-forward on the q-axis in Volt [V].', 'feedForwardVoltageQ'),
            textField('feedforwardvoltaged', 'Voltage feed-forward d:', 'Voltage feed-forward on the d-axis in Volt [V].', 'feedForwardVoltageD'),
          ],
        },
        {
          // motion downsampling
          items: [textField('motiondownsampling', 'Motion downsampling:', 'Only run the motion control loop every N calls of move() (0 = every call). Useful to offload the CPU.', 'motionDownsampling')],
        },
      ],
    },
  ],
};
