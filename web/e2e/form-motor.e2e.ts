import { describe, expect, it } from 'vitest';
import { defaultSketch, usePage } from './fixture';
import { act, byId, cardView, choose, click, fieldText, listView, sections, sketch, sketchLines } from './form-view';

const { open } = usePage();

const lines1to3 = [
  'voltagelimit',
  'velocitylimit',
  'voltagealign',
  'velocityindex',
  'sensoroffset',
  'zeroelectricoffset',
  'sensordirection',
];
const bldcFields = ['polepairs', 'phaseresistance', 'kvrating', 'inductance', 'inductancebldcd', ...lines1to3];
const twoCoilFields = ['polepairs', 'phaseresistance', 'kvrating', 'inductanced', 'inductanceq', ...lines1to3];

describe('motor section', () => {
  it.each([
    ['nothing chosen', [], ['bldc', 'stepper', 'hybrid'], []],
    ['BLDC: q-axis before d-axis inductance', ['bldc'], ['bldc*', 'stepper', 'hybrid'], bldcFields],
    ['stepper: d-axis before q-axis', ['stepper'], ['bldc', 'stepper*', 'hybrid'], twoCoilFields],
    ['hybrid stepper: the stepper fields', ['hybrid'], ['bldc', 'stepper', 'hybrid*'], twoCoilFields],
    ['the checked type clicked again', ['bldc', 'bldc'], ['bldc', 'stepper', 'hybrid'], []],
    ['its label clicked again', ['bldc', 'label[for="bldc"]'], ['bldc', 'stepper', 'hybrid'], []],
    ['current sensing adds the current limit', ['bldc', 'inline'], ['bldc*', 'stepper', 'hybrid'], [...bldcFields, 'currentlimit']],
    ['so does estimated current', ['stepper', 'estimatedcurrent'], ['bldc', 'stepper*', 'hybrid'], [...twoCoilFields, 'currentlimit']],
    ['and it leaves with it', ['bldc', 'estimatedcurrent', 'estimatedcurrent'], ['bldc*', 'stepper', 'hybrid'], bldcFields],
  ])('%s', async (_name, steps, options, fields) => {
    const page = await open();
    for (const step of steps) {
      if (step.startsWith('label')) await page.click(step);
      else await act(page, [step]);
    }
    const view = await cardView(page, 'motor');
    expect(view.options).toEqual(options);
    expect(view.fields).toEqual(fields);
  });

  it('writes typed values into the motor object, and a change of type clears them', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=7', 'phaseresistance=11.1', 'inductance=0.002', 'inductancebldcd=0.003']);
    expect(await sketchLines(page)).toContain('BLDCMotor motor = BLDCMotor(7, 11.1, NOT_SET, 0.002, 0.003);');
    await click(page, 'stepper');
    expect(await fieldText(page, 'polepairs')).toBe('');
    expect(await sketchLines(page)).toContain('StepperMotor motor = StepperMotor();');
    await act(page, ['polepairs=50', 'inductanced=0.1', 'inductanceq=0.2']);
    // q-axis first in the sketch, although the form shows the d-axis field first
    expect(await sketchLines(page)).toContain('StepperMotor motor = StepperMotor(50, NOT_SET, NOT_SET, 0.2, 0.1);');
  });

  it('resets the whole form when the checked type is clicked again', async () => {
    const page = await open();
    const views = () => Promise.all(sections.map((section) => cardView(page, section)));
    const atStart = await views();
    await act(page, ['hybrid', 'polepairs=50', 'boardselector:simplefocshield', 'pwma=9', 'encoder', 'a=2', 'spiselector:ma730']);
    await act(page, ['currentboardselector:bg431besc1', 'skipalign', 'velocitycontrol', 'pvel=0.2', 'foccurrent', 'spacevectorpwm']);
    await act(page, ['commander', 'monitoring', 'monitordecimals=3']);
    await click(page, 'hybrid');
    expect(await views()).toEqual(atStart);
    expect(await sketch(page)).toBe(defaultSketch);
    expect([await listView(page, 'boardselector'), await listView(page, 'spiselector')]).toEqual([
      { values: ['other'], selected: 'other' },
      { values: ['other', 'as5147', 'ma730'], selected: 'other' },
    ]);
    // the fields come back empty
    await act(page, ['hybrid', 'boardselector:simplefocshield', 'encoder']);
    expect([await fieldText(page, 'polepairs'), await fieldText(page, 'pwma'), await fieldText(page, 'a')]).toEqual(['', '', '']);
  });

  it('keeps a hidden current limit, which still reaches the sketch', async () => {
    const page = await open();
    await act(page, ['bldc', 'inline', 'currentlimit=3']);
    expect(await sketchLines(page)).toContain('    motor.current_limit = 3;');
    await click(page, 'nonec');
    expect((await cardView(page, 'motor')).fields).not.toContain('currentlimit');
    expect(await sketchLines(page)).toContain('    motor.current_limit = 3;');
    await click(page, 'inline');
    expect(await fieldText(page, 'currentlimit')).toBe('3');
  });

  it('writes the sensor direction from its list and back to unset with "Select"', async () => {
    const page = await open();
    await click(page, 'bldc');
    expect(await listView(page, 'sensordirection')).toEqual({ values: ['', 'Direction::CW', 'Direction::CCW'], selected: '' });
    expect(await page.locator(`${byId('sensordirection')} option`).allInnerTexts()).toEqual(['Select', 'Direction::CW', 'Direction::CCW']);
    await choose(page, 'sensordirection', 'Direction::CCW');
    expect(await sketchLines(page)).toContain('    motor.sensor_direction = Direction::CCW;');
    await choose(page, 'sensordirection', '');
    expect(await sketch(page)).not.toContain('sensor_direction');
  });

  it('stores a value with its blanks: kept on a line of its own, trimmed inside the argument list', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs= 7 ', 'voltagelimit= 6 ']);
    expect(await fieldText(page, 'polepairs')).toBe(' 7 ');
    const lines = await sketchLines(page);
    expect(lines).toContain('BLDCMotor motor = BLDCMotor(7);');
    expect(lines).toContain('    motor.voltage_limit =  6 ;');
  });

  it('puts the motor-type help on the label alone, the field help on the pair, and lowers subscripts', async () => {
    const page = await open();
    await click(page, 'bldc');
    const card = page.locator('[data-block="motor"]');
    expect(await card.locator('.buttons .field-pair').first().getAttribute('title')).toBeNull();
    expect(await card.locator('label[for="hybrid"]').getAttribute('title')).toBe(
      'Hybrid stepper motor (driven like a BLDC with 3 half-bridges)',
    );
    const kv = card.locator('.field-pair', { has: page.locator(byId('kvrating')) });
    expect(await kv.getAttribute('title')).toBe(
      'Motor KV rating in rpm/V (1/K_bemf). Optional; used for back-EMF estimation / estimated_current torque control.',
    );
    expect(await kv.locator('label').innerHTML()).toBe('(K<sub>v</sub> rating):');
    expect(await card.locator('label[for="inductancebldcd"]').innerHTML()).toBe('(Inductance L<sub>d</sub>):');
    expect(await card.locator('label[for="polepairs"]').innerText()).toBe('Pole pairs:');
  });
});
