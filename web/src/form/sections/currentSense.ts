import type { PictureSpec, SectionSpec } from '../formSpec';
import { allOf, fieldIs, is, threePhase } from './conditions';
import { textField } from './tableRows';

const genericBoard = fieldIs('currentBoard', 'other');

// The inline picture also serves the SimpleFOCShield, whose shunts sit in the phase wires.
const inlinePictures: readonly PictureSpec[] = [
  { kind: 'picture', src: 'imginlinebldc.png', alt: 'inline', height: 325, when: threePhase },
  { kind: 'picture', src: 'imginlinestepper.png', alt: 'inline', height: 325, when: is('isStepper') },
];

const lowsidePictures: readonly PictureSpec[] = [
  { kind: 'picture', src: 'imglowsidebldc.png', alt: 'lowside', height: 425, when: threePhase },
  { kind: 'picture', src: 'imglowsidestepper.png', alt: 'lowside', height: 425, when: is('isStepper') },
];

// prettier-ignore
export const currentSenseSection: SectionSpec = {
  key: 'current-sense',
  title: { text: 'What type of current sensing are you using or what board are you using?', docsPath: '/current_sense' },
  optionRow: [
    {
      kind: 'options',
      name: 'current',
      label: '(Current sensing):',
      field: 'currentSenseType',
      rule: 'selectCurrentSenseType',
      clears: true,
      when: genericBoard,
      options: [
        { id: 'nonec', label: 'None', tooltip: 'No current sensing. Torque control is limited to voltage or estimated_current.' },
        { id: 'inline', label: 'Inline', tooltip: 'Inline current sensing: shunt resistors in series with the motor phases. Requires current sense amplifiers.' },
        { id: 'lowside', label: 'Low-side', tooltip: 'Low-side current sensing: shunt resistors between the driver low-side switches and ground.' },
      ],
    },
    {
      kind: 'selector',
      id: 'currentboardselector',
      field: 'currentBoard',
      rule: 'selectCurrentBoard',
      label: 'Board selector:',
      tooltip: "Pick a known board to preconfigure its current sensing, or 'Other' to enter shunt/gain/pins yourself.",
      ownLine: true,
      options: [
        { value: 'other', label: 'Other' },
        { value: 'simplefocshield', label: 'SimpleFOCShield', when: threePhase },
        { value: 'bg431besc1', label: 'B-G431B-ESC1', when: threePhase },
      ],
    },
  ],
  settings: [
    {
      when: allOf(genericBoard, fieldIs('currentSenseType', 'inline')),
      lines: [
        {
          space: true,
          items: [
            textField('shunti', 'Shunt resistance:', 'Shunt resistor value in Ohm [Ω], e.g. 0.01.', 'shuntI'),
            textField('gaini', 'Gain:', 'Gain of the current sense amplifier (V/V), e.g. 50 for INA240A1.', 'gainI'),
          ],
        },
        {
          items: [
            textField('currentai', 'ADC pin phase A:', 'ADC pin measuring the current of phase A.', 'currentAI'),
            textField('currentbi', 'ADC pin phase B:', 'ADC pin measuring the current of phase B.', 'currentBI'),
            textField('currentci', '(ADC pin phase C):', 'Optional ADC pin measuring the current of phase C (for 3-phase motors).', 'currentCI', threePhase),
          ],
        },
      ],
      after: inlinePictures,
    },
    {
      when: allOf(genericBoard, fieldIs('currentSenseType', 'lowside')),
      lines: [
        {
          space: true,
          items: [
            textField('shuntl', 'Shunt resistance:', 'Shunt resistor value in Ohm [Ω], e.g. 0.003.', 'shuntL'),
            textField('gainl', 'Gain:', 'Gain of the current sense amplifier (V/V).', 'gainL'),
          ],
        },
        {
          items: [
            textField('currental', 'ADC pin phase A:', 'ADC pin measuring the current of phase A.', 'currentAL'),
            textField('currentbl', 'ADC pin phase B:', 'ADC pin measuring the current of phase B.', 'currentBL'),
            textField('currentcl', '(ADC pin phase C):', 'Optional ADC pin measuring the current of phase C (for 3-phase motors).', 'currentCL', threePhase),
          ],
        },
      ],
      after: lowsidePictures,
    },
    {
      when: fieldIs('currentBoard', 'simplefocshield'),
      lines: [
        {
          space: true,
          items: [
            textField('currentas', 'ADC pin phase A:', 'ADC pin connected to the SimpleFOCShield phase A current output.', 'currentAS'),
            textField('currentbs', 'ADC pin phase B:', 'ADC pin connected to the SimpleFOCShield phase B current output.', 'currentBS'),
          ],
        },
      ],
      after: inlinePictures,
    },
    {
      when: fieldIs('currentBoard', 'bg431besc1'),
      lines: [],
      after: [
        {
          kind: 'note',
          text: 'The current sensing of the B-G431B-ESC1 (shunt, gain and ADC pins) is fixed by the board and is filled in automatically.',
        },
      ],
    },
    {
      when: is('hasCurrentSense'),
      lines: [
        {
          items: [
            {
              kind: 'checkbox',
              id: 'skipalign',
              field: 'skipAlign',
              rule: 'setSkipAlign',
              label: 'Skip current sense alignment',
              tooltip: "Skip the current sense alignment during initFOC(). Enable this only if you know the phase order and current direction are already correct (e.g. when using the board's internal current sensing).",
            },
          ],
        },
      ],
    },
  ],
};
