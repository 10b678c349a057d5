import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, cardView, fieldText, importRecord, listView, sketch, type Section } from './form-view';

const { open } = usePage();

// Records only a settings file can make: the rules never combine these values.
describe('sections after an import', () => {
  // prettier-ignore
  it.each([
    [
      'an L298N with a BLDC motor: no selection, no driver options, the 4-PWM pins',
      { motorType: 'bldc', driverBoard: 'l298n', pwm1a: '5' },
      'driver',
      { options: [], fields: ['pwm1a', 'pwm1b', 'pwm2a', 'pwm2b', 'enable4pwm1', 'enable4pwm2', 'psuvoltage', 'drivervoltagelimit'], pictures: ['images/img4pwm.png'], notes: [] },
      ['boardselector', ['other', 'simplefocshield', 'simplefocmini', 'bg431besc1']],
    ],
    [
      'a stale 6-PWM type under the B-G431B-ESC1: the note and the supply, no 6-PWM pins',
      { motorType: 'bldc', driverBoard: 'bg431besc1', pwmDriverType: '6pwm' },
      'driver',
      { options: [], fields: ['psuvoltage', 'drivervoltagelimit'], pictures: [], notes: ['The PWM pins of the B-G431B-ESC1 are fixed by the board and are filled in automatically.'] },
      null,
    ],
    [
      'a stale 3-PWM type under the L298N: each block follows its own field',
      { motorType: 'stepper', driverBoard: 'l298n', pwmDriverType: '3pwm' },
      'driver',
      {
        options: [],
        fields: ['pwma', 'pwmb', 'pwmc', 'enable3pwm', 'pwm1a', 'pwm1b', 'pwm2a', 'pwm2b', 'enable4pwm1', 'enable4pwm2', 'psuvoltage', 'drivervoltagelimit'],
        pictures: ['images/img3pwm.png', 'images/img4pwm.png'],
        notes: [],
      },
      null,
    ],
    [
      'a SimpleFOCShield current board with a stepper: the stepper inline picture',
      { motorType: 'stepper', currentBoard: 'simplefocshield' },
      'current-sense',
      { options: [], fields: ['currentas', 'currentbs', 'skipalign'], pictures: ['images/imginlinestepper.png'], notes: [] },
      ['currentboardselector', ['other']],
    ],
    [
      'a stale inline type under the B-G431B-ESC1 current board: no inline block',
      { motorType: 'bldc', currentBoard: 'bg431besc1', currentSenseType: 'inline' },
      'current-sense',
      {
        options: [],
        fields: ['skipalign'],
        pictures: [],
        notes: ['The current sensing of the B-G431B-ESC1 (shunt, gain and ADC pins) is fixed by the board and is filled in automatically.'],
      },
      null,
    ],
    [
      'an SPI chip the list does not have: no chip selected, no block',
      { sensorType: 'spi', spiSensorType: 'as5048' },
      'sensor',
      { options: ['nones', 'encoder', 'halleffect', 'spi*', 'i2c', 'analog', 'pwm'], fields: [], pictures: [], notes: [] },
      ['spiselector', ['other', 'as5147', 'ma730']],
    ],
    [
      'an unknown motor type: no option checked, lines 1 to 3 without inductances',
      { motorType: 'servo' },
      'motor',
      {
        options: ['bldc', 'stepper', 'hybrid'],
        fields: ['polepairs', 'phaseresistance', 'kvrating', 'voltagelimit', 'velocitylimit', 'voltagealign', 'velocityindex', 'sensoroffset', 'zeroelectricoffset', 'sensordirection'],
        pictures: [],
        notes: [],
      },
      null,
    ],
    [
      'an empty motor type: no settings area',
      { motorType: '' },
      'motor',
      { options: ['bldc', 'stepper', 'hybrid'], fields: [], pictures: [], notes: [] },
      null,
    ],
    [
      'an unknown motion mode: no option checked, no tuning area',
      { sensorType: 'encoder', motionController: 'spin' },
      'motion-control',
      { options: ['torquecontrol', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol'], fields: [], pictures: [], notes: [] },
      null,
    ],
    [
      'a closed-loop mode without a sensor: the open-loop list, none checked, the mode\'s groups',
      { motionController: 'anglecontrol' },
      'motion-control',
      {
        options: ['velocityopenloopcontrol', 'angleopenloopcontrol'],
        fields: ['pvel', 'ivel', 'dvel', 'pangle', 'velfilter', 'veloutputramp', 'vellimit', 'velsampling', 'feedforwardvelocity', 'feedforwardcurrentq', 'feedforwardcurrentd', 'feedforwardvoltageq', 'feedforwardvoltaged', 'motiondownsampling'],
        pictures: [],
        notes: [],
      },
      null,
    ],
    [
      'an open-loop mode with a sensor: the closed-loop list, none checked, its downsampling field',
      { sensorType: 'encoder', motionController: 'velocityopenloopcontrol' },
      'motion-control',
      { options: ['torquecontrol', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol'], fields: ['motiondownsampling'], pictures: [], notes: [] },
      null,
    ],
  ] as const)('%s', async (_name, members, section, view, list) => {
    const page = await open();
    await importRecord(page, members);
    expect(await cardView(page, section as Section)).toEqual(view);
    if (list) expect(await listView(page, list[0])).toEqual({ values: list[1], selected: null });
  });

  it('shows imported monitor values only once monitoring is ticked, and keeps them out of the sketch before', async () => {
    const page = await open();
    await importRecord(page, { motorType: 'bldc', monitoring: false, monitorDownsample: '5' });
    expect((await cardView(page, 'monitoring')).fields).toEqual([]);
    expect(await sketch(page)).not.toContain('monitor');
    await act(page, ['monitoring']);
    expect(await fieldText(page, 'monitordownsample')).toBe('5');
    expect(await sketch(page)).toContain('motor.monitor_downsample = 5;');
  });

  it('shows the board again once one the list offers is chosen', async () => {
    const page = await open();
    await importRecord(page, { motorType: 'bldc', driverBoard: 'l298n' });
    await act(page, ['boardselector:simplefocmini']);
    expect((await listView(page, 'boardselector')).selected).toBe('simplefocmini');
    expect((await cardView(page, 'driver')).fields).toContain('pwma');
  });
});
