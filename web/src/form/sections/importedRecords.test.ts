import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { loadCoreForTests } from '../../settings/coreForTests.testutil';
import { generateSketch, importSettings, runRule, startSettings } from '../../settings/currentSettings';
import { currentSenseSection } from './currentSense';
import { driverSection } from './driver';
import { monitoringSection } from './monitoring';
import { motionControlSection } from './motionControl';
import { motorSection } from './motor';
import { sensorSection } from './sensor';
import { selectorIn, selectorState, shownBy } from './shownItems.testutil';

// Records that only an imported file can make: the rules never combine these values, so the
// tables' conditions must cope with them on their own.

beforeAll(async () => {
  startSettings(await loadCoreForTests());
});

beforeEach(() => runRule('selectMotorType', null));

function load(members: Record<string, unknown>): void {
  const outcome = importSettings(JSON.stringify({ motorType: null, driverBoard: 'other', sensorType: null, ...members }));
  expect(outcome.status).toBe('imported');
}

const pins4pwm = ['pwm1a', 'pwm1b', 'pwm2a', 'pwm2b', 'enable4pwm1', 'enable4pwm2'];
const supply = ['psuvoltage', 'drivervoltagelimit'];
const bgDriverNote = 'The PWM pins of the B-G431B-ESC1 are fixed by the board and are filled in automatically.';

describe('driver section after an import', () => {
  it.each([
    ['an L298N with a BLDC motor', { motorType: 'bldc', driverBoard: 'l298n' }, [...pins4pwm, ...supply], ['img4pwm.png'], []],
    ['a stale 6-PWM type under the B-G431B-ESC1', { motorType: 'bldc', driverBoard: 'bg431besc1', pwmDriverType: '6pwm' }, supply, [], [bgDriverNote]],
    ['a stale 3-PWM type under the L298N', { motorType: 'stepper', driverBoard: 'l298n', pwmDriverType: '3pwm' }, ['pwma', 'pwmb', 'pwmc', 'enable3pwm', ...pins4pwm, ...supply], ['img3pwm.png', 'img4pwm.png'], []],
  ])('%s', (_name, members, ids, pictures, notes) => {
    load(members);
    expect(shownBy(driverSection)).toEqual({ ids: ['boardselector', ...ids], pictures, notes });
  });

  it('shows no board selected when the list does not offer the stored one', () => {
    load({ motorType: 'bldc', driverBoard: 'l298n' });
    expect(selectorState(selectorIn(driverSection, 'boardselector'))).toEqual({
      values: ['other', 'simplefocshield', 'simplefocmini', 'bg431besc1'],
      selected: null,
    });
  });
});

describe('current sensing section after an import', () => {
  it('shows the shield block with the stepper picture, and no board selected, for a stepper', () => {
    load({ motorType: 'stepper', currentBoard: 'simplefocshield' });
    expect(shownBy(currentSenseSection)).toEqual({
      ids: ['currentboardselector', 'currentas', 'currentbs', 'skipalign'],
      pictures: ['imginlinestepper.png'],
      notes: [],
    });
    expect(selectorState(selectorIn(currentSenseSection, 'currentboardselector'))).toEqual({ values: ['other'], selected: null });
  });

  it('shows no inline block for a stale sense type under a board', () => {
    load({ motorType: 'bldc', currentBoard: 'bg431besc1', currentSenseType: 'inline' });
    expect(shownBy(currentSenseSection).ids).toEqual(['currentboardselector', 'skipalign']);
  });
});

describe('position sensor section after an import', () => {
  it.each([
    ['an unknown SPI chip', { sensorType: 'spi', spiSensorType: 'as5048' }, 'spiselector'],
    ['an unknown I2C chip', { sensorType: 'i2c', i2cSensorType: 'ma730' }, 'i2cselector'],
  ])('%s: no chip selected and no block', (_name, members, selector) => {
    load(members);
    expect(selectorState(selectorIn(sensorSection, selector)).selected).toBeNull();
    const row = ['nones', 'encoder', 'halleffect', 'spi', 'spiselector', 'i2c', 'i2cselector', 'analog', 'pwm'];
    expect(shownBy(sensorSection).ids).toEqual(row.map((id) => (id === members.sensorType ? `${id}*` : id)));
  });
});

describe('motor section after an import', () => {
  it.each([
    ['an unknown motor type: lines 1 to 3 without inductances', 'servo', ['polepairs', 'phaseresistance', 'kvrating', 'voltagelimit', 'velocitylimit', 'voltagealign', 'velocityindex', 'sensoroffset', 'zeroelectricoffset', 'sensordirection']],
    ['an empty motor type: no settings area', '', []],
  ])('%s', (_name, motorType, fields) => {
    load({ motorType });
    expect(shownBy(motorSection).ids).toEqual(['bldc', 'stepper', 'hybrid', ...fields]);
  });
});

describe('motion control section after an import', () => {
  it.each([
    ['an open-loop mode with a sensor', { sensorType: 'encoder', motionController: 'velocityopenloopcontrol' }, ['torquecontrol', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol', 'motiondownsampling']],
    ['a closed-loop mode without one', { motionController: 'anglecontrol' }, ['velocityopenloopcontrol', 'angleopenloopcontrol', 'pvel', 'ivel', 'dvel', 'pangle', 'velfilter', 'veloutputramp', 'vellimit', 'velsampling', 'feedforwardvelocity', 'feedforwardcurrentq', 'feedforwardcurrentd', 'feedforwardvoltageq', 'feedforwardvoltaged', 'motiondownsampling']],
    ['an unknown mode: no tuning area', { sensorType: 'encoder', motionController: 'spin' }, ['torquecontrol', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol']],
  ])('%s: the list shown, none checked, the groups of the stored mode', (_name, members, ids) => {
    load(members);
    expect(shownBy(motionControlSection).ids).toEqual(ids);
  });
});

describe('monitoring section after an import', () => {
  it('hides monitor values stored while monitoring is off, and shows them once it is on', () => {
    load({ monitoring: false, monitorDownsample: '5' });
    expect(shownBy(monitoringSection).ids).toEqual(['commander', 'monitoring']);
    expect(generateSketch()).not.toContain('monitor');
    runRule('setMonitoring', true);
    expect(shownBy(monitoringSection).ids).toContain('monitordownsample');
    expect(generateSketch()).toContain('motor.monitor_downsample = 5;');
  });
});
