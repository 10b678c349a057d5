import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, cardView, sketch, sketchLines } from './form-view';

const { open } = usePage();

const mark = (ids: string[], checked?: string) => ids.map((id) => (id === checked ? `${id}*` : id));
const withoutSensing = ['voltage', 'estimatedcurrent'];
const withSensing = ['voltage', 'estimatedcurrent', 'dccurrent', 'foccurrent'];
const torqueLine = (type: string) => `    motor.torque_controller = TorqueControlType::${type};`;

const modulationNote = 'Available after selecting a motor type and a closed-loop sensor.';
const bldcModulations = ['sinepwm', 'trapezoid120', 'trapezoid150', 'spacevectorpwm'];
const modulationLine = (type: string) => `    motor.foc_modulation = FOCModulationType::${type};`;

describe('torque control section', () => {
  // prettier-ignore
  it.each([
    ['no current sensing', [], mark(withoutSensing), null],
    ['none', ['nonec'], mark(withoutSensing), null],
    ['inline, even without a motor', ['inline'], mark(withSensing), null],
    ['low-side', ['stepper', 'lowside', 'dccurrent'], mark(withSensing, 'dccurrent'), 'dc_current'],
    ['a current sensing board', ['bldc', 'currentboardselector:bg431besc1', 'foccurrent'], mark(withSensing, 'foccurrent'), 'foc_current'],
    ['voltage', ['voltage'], mark(withoutSensing, 'voltage'), 'voltage'],
    ['estimated current', ['bldc', 'estimatedcurrent'], mark(withoutSensing, 'estimatedcurrent'), 'estimated_current'],
    ['the checked option clicked again', ['voltage', 'voltage'], mark(withoutSensing), null],
    ['a hidden choice still reaches the sketch', ['bldc', 'inline', 'foccurrent', 'nonec'], mark(withoutSensing), 'foc_current'],
    ['and shows checked again with its sensing', ['bldc', 'inline', 'foccurrent', 'nonec', 'inline'], mark(withSensing, 'foccurrent'), 'foc_current'],
  ])('%s', async (_name, steps, options, type) => {
    const page = await open();
    await act(page, steps);
    expect((await cardView(page, 'torque-control')).options).toEqual(options);
    if (type) expect(await sketchLines(page)).toContain(torqueLine(type));
    else expect(await sketch(page)).not.toContain('torque_controller');
  });
});

describe('FOC modulation section', () => {
  // prettier-ignore
  it.each([
    ['nothing chosen', [], [], [modulationNote], null],
    ['a sensor but no motor', ['encoder'], [], [modulationNote], null],
    ['a motor but no sensor', ['bldc'], [], [modulationNote], null],
    ['a motor and none (open-loop)', ['bldc', 'nones'], [], [modulationNote], null],
    ['BLDC with a sensor: all four', ['bldc', 'encoder', 'trapezoid150'], mark(bldcModulations, 'trapezoid150'), [], 'Trapezoid_150'],
    ['hybrid stepper: sine and SVM', ['hybrid', 'i2c', 'spacevectorpwm'], mark(['sinepwm', 'spacevectorpwm'], 'spacevectorpwm'), [], 'SpaceVectorPWM'],
    ['stepper: sine only', ['stepper', 'halleffect', 'sinepwm'], mark(['sinepwm'], 'sinepwm'), [], 'SinePWM'],
    ['the checked option clicked again', ['bldc', 'encoder', 'trapezoid120', 'trapezoid120'], mark(bldcModulations), [], null],
    ['a choice hidden by the sensor still reaches the sketch', ['bldc', 'encoder', 'spacevectorpwm', 'nones'], [], [modulationNote], 'SpaceVectorPWM'],
    ['and shows checked again with a sensor', ['bldc', 'encoder', 'spacevectorpwm', 'nones', 'analog'], mark(bldcModulations, 'spacevectorpwm'), [], 'SpaceVectorPWM'],
  ])('%s', async (_name, steps, options, notes, type) => {
    const page = await open();
    await act(page, steps);
    const view = await cardView(page, 'foc-modulation');
    expect([view.options, view.notes]).toEqual([options, notes]);
    if (type) expect(await sketchLines(page)).toContain(modulationLine(type));
    else expect(await sketch(page)).not.toContain('foc_modulation');
  });

  it('shows its note in grey italics, without margins, in the option row', async () => {
    const page = await open();
    const note = page.locator('[data-block="foc-modulation"] .buttons p');
    const style = await note.evaluate((p) => {
      const s = getComputedStyle(p);
      return [s.color, s.fontStyle, s.marginTop, s.marginBottom];
    });
    expect(style).toEqual(['rgb(136, 136, 136)', 'italic', '0px', '0px']);
  });
});
