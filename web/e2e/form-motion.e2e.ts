import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, byId, cardView, fieldText, sketch, sketchLines } from './form-view';

const { open } = usePage();

const closedLoop = ['torquecontrol', 'velocitycontrol', 'anglecontrol', 'anglenocascadecontrol', 'customcontrol'];
const openLoop = ['velocityopenloopcontrol', 'angleopenloopcontrol'];
const mark = (ids: string[], checked?: string) => ids.map((id) => (id === checked ? `${id}*` : id));

const velocityPid = ['pvel', 'ivel', 'dvel'];
const angleP = ['pangle'];
const filterAndLimits = ['velfilter', 'veloutputramp', 'vellimit', 'velsampling'];
const feedForward = ['feedforwardvelocity', 'feedforwardcurrentq', 'feedforwardcurrentd', 'feedforwardvoltageq', 'feedforwardvoltaged'];
const downsampling = ['motiondownsampling'];
const allGroups = [...velocityPid, ...angleP, ...filterAndLimits, ...feedForward, ...downsampling];

describe('motion control section', () => {
  // prettier-ignore
  it.each([
    ['no sensor', [], mark(openLoop), [], null],
    ['none (open-loop)', ['nones'], mark(openLoop), [], null],
    ['a sensor, whatever the motor', ['pwm'], mark(closedLoop), [], null],
    ['torque', ['bldc', 'encoder', 'torquecontrol'], mark(closedLoop, 'torquecontrol'), downsampling, 'torque'],
    ['velocity: no angle P', ['encoder', 'velocitycontrol'], mark(closedLoop, 'velocitycontrol'), [...velocityPid, ...filterAndLimits, ...feedForward, ...downsampling], 'velocity'],
    ['angle', ['encoder', 'anglecontrol'], mark(closedLoop, 'anglecontrol'), allGroups, 'angle'],
    ['angle without cascade', ['halleffect', 'anglenocascadecontrol'], mark(closedLoop, 'anglenocascadecontrol'), allGroups, 'angle_nocascade'],
    ['custom', ['spi', 'customcontrol'], mark(closedLoop, 'customcontrol'), allGroups, 'custom'],
    ['velocity open-loop', ['velocityopenloopcontrol'], mark(openLoop, 'velocityopenloopcontrol'), downsampling, 'velocity_openloop'],
    ['angle open-loop', ['nones', 'angleopenloopcontrol'], mark(openLoop, 'angleopenloopcontrol'), downsampling, 'angle_openloop'],
    ['the checked mode clicked again', ['encoder', 'velocitycontrol', 'velocitycontrol'], mark(closedLoop), [], null],
    ['another sensor keeps a closed-loop mode', ['encoder', 'velocitycontrol', 'halleffect'], mark(closedLoop, 'velocitycontrol'), [...velocityPid, ...filterAndLimits, ...feedForward, ...downsampling], 'velocity'],
    ['no sensor drops it', ['encoder', 'anglecontrol', 'nones'], mark(openLoop), [], null],
    ['a cleared sensor drops it too', ['encoder', 'anglecontrol', 'encoder'], mark(openLoop), [], null],
    ['a sensor drops an open-loop mode', ['velocityopenloopcontrol', 'encoder'], mark(closedLoop), [], null],
    ['none keeps an open-loop mode', ['angleopenloopcontrol', 'nones'], mark(openLoop, 'angleopenloopcontrol'), downsampling, 'angle_openloop'],
  ])('%s', async (_name, steps, options, fields, controller) => {
    const page = await open();
    await act(page, steps);
    const view = await cardView(page, 'motion-control');
    expect([view.options, view.fields]).toEqual([options, fields]);
    if (controller) expect(await sketchLines(page)).toContain(`    motor.controller = MotionControlType::${controller};`);
    else expect(await sketch(page)).not.toContain('motor.controller');
  });

  it('adds the custom control function and links it', async () => {
    const page = await open();
    await act(page, ['bldc', 'encoder', 'customcontrol']);
    expect(await sketch(page)).toContain('customMotionControl');
  });

  it('writes a tuning value whether its group shows or not, and shows it again with the group', async () => {
    const page = await open();
    await act(page, ['encoder', 'velocitycontrol', 'pvel=0.2', 'feedforwardcurrentd=0.5', 'motiondownsampling=4', 'torquecontrol']);
    expect((await cardView(page, 'motion-control')).fields).toEqual(downsampling);
    const lines = await sketchLines(page);
    expect(lines).toEqual(
      expect.arrayContaining([
        '    motor.PID_velocity.P = 0.2;',
        '    motor.feed_forward_current.d = 0.5;',
        '    motor.motion_downsample = 4;',
      ]),
    );
    await act(page, ['anglecontrol']);
    expect([await fieldText(page, 'pvel'), await fieldText(page, 'motiondownsampling')]).toEqual(['0.2', '4']);
  });

  it('sets the velocity gains loose on their line, each label and field with the help text', async () => {
    const page = await open();
    await act(page, ['encoder', 'velocitycontrol']);
    const card = page.locator('[data-block="motion-control"]');
    expect(await card.locator('.settings .field-pair', { has: page.locator(byId('pvel')) }).count()).toBe(0);
    const help = 'Velocity PID integral gain. Default 10.';
    expect([await card.locator('label[for="ivel"]').getAttribute('title'), await card.locator(byId('ivel')).getAttribute('title')]).toEqual(
      [help, help],
    );
    expect(await card.locator('label[for="pvel"]').innerHTML()).toBe('Velocity PID controller: K<sub>P</sub>:');
    expect(await card.locator('.field-pair', { has: page.locator(byId('velfilter')) }).getAttribute('title')).toMatch(
      /^Velocity low-pass filter time constant Tf/,
    );
  });
});
