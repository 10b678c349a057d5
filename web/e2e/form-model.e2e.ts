import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { loadCoreForTests } from '../src/settings/coreForTests.testutil';
import type { Core } from '../src/settings/core';
import type { FieldName, ViewValue } from '../src/settings/types';
import { formSections } from '../src/form/sections';
import { shownControls } from '../src/form/model';
import { usePage } from './fixture';
import { importRecord } from './form-view';

const { open } = usePage();

interface ShownControl {
  id: string;
  options?: string[];
}

// The bound controls the form cards show, in page order: a radio group by its name with its
// buttons, a list with its values, a text field or check box by its id.
function pageControls(page: Page): Promise<ShownControl[]> {
  const keys = formSections.map((section) => section.key);
  return page.evaluate((sectionKeys) => {
    const shown: ShownControl[] = [];
    const groups = new Map<string, string[]>();
    for (const key of sectionKeys) {
      for (const element of document.querySelectorAll<HTMLInputElement | HTMLSelectElement>(`[data-block="${key}"] :is(input, select)`)) {
        if (element instanceof HTMLSelectElement) {
          shown.push({ id: element.id, options: Array.from(element.options, (option) => option.value) });
        } else if (element.type === 'radio') {
          const buttons = groups.get(element.name) ?? [];
          if (!groups.has(element.name)) {
            groups.set(element.name, buttons);
            shown.push({ id: element.name, options: buttons });
          }
          buttons.push(element.id);
        } else shown.push({ id: element.id });
      }
    }
    return shown;
  }, keys);
}

// Records in many states, each given by the members it changes from the defaults; some only
// an import can make.
// prettier-ignore
const records: [string, Partial<Record<FieldName, ViewValue>>][] = [
  ['the defaults', {}],
  ['BLDC, 3-PWM, encoder, inline, velocity', { motorType: 'bldc', pwmDriverType: '3pwm', sensorType: 'encoder', currentSenseType: 'inline', motionController: 'velocitycontrol' }],
  ['hybrid, 6-PWM, Hall, low-side, angle, FOC current', { motorType: 'hybrid', pwmDriverType: '6pwm', sensorType: 'halleffect', currentSenseType: 'lowside', motionController: 'anglecontrol', torqueController: 'foccurrent' }],
  ['stepper, IN pins, generic SPI, low-side, custom', { motorType: 'stepper', pwmDriverType: '2pwm4', sensorType: 'spi', currentSenseType: 'lowside', motionController: 'customcontrol' }],
  ['stepper, DIR pins, AS5147, torque, monitoring', { motorType: 'stepper', pwmDriverType: '2pwm2', sensorType: 'spi', spiSensorType: 'as5147', motionController: 'torquecontrol', monitoring: true }],
  ['L298N, MA730, monitoring and Commander', { motorType: 'stepper', driverBoard: 'l298n', sensorType: 'spi', spiSensorType: 'ma730', monitoring: true, commander: true }],
  ['SimpleFOCShield for driver and sensing, generic I2C', { motorType: 'bldc', driverBoard: 'simplefocshield', currentBoard: 'simplefocshield', sensorType: 'i2c', motionController: 'anglenocascadecontrol' }],
  ['SimpleFOCMini, AS5600, no sensing, estimated current', { motorType: 'hybrid', driverBoard: 'simplefocmini', sensorType: 'i2c', i2cSensorType: 'as5600', currentSenseType: 'nonec', torqueController: 'estimatedcurrent' }],
  ['B-G431B-ESC1 with stale types, analog sensor', { motorType: 'bldc', driverBoard: 'bg431besc1', pwmDriverType: '6pwm', currentBoard: 'bg431besc1', currentSenseType: 'inline', sensorType: 'analog' }],
  ['4-PWM stepper, interrupting PWM sensor, shield sensing', { motorType: 'stepper', pwmDriverType: '4pwm', sensorType: 'pwm', pwmSensorMode: 'interrupting', currentBoard: 'simplefocshield' }],
  ['no sensor, open-loop velocity', { sensorType: 'nones', motionController: 'velocityopenloopcontrol' }],
  ['an open-loop mode with a sensor', { sensorType: 'pwm', motionController: 'angleopenloopcontrol' }],
  ['an unknown motor type', { motorType: 'servo', sensorType: 'encoder' }],
  ['an empty motor type and an odd sensor value', { motorType: '', sensorType: { odd: 1 } }],
  ['a BLDC motor on an L298N with a stale 3-PWM type', { motorType: 'bldc', driverBoard: 'l298n', pwmDriverType: '3pwm' }],
  ['a stepper on the B-G431B-ESC1 sensing, sine PWM', { motorType: 'stepper', currentBoard: 'bg431besc1', sensorType: 'encoder', focModulation: 'sinepwm' }],
  ['an SPI chip and a mode no list offers', { motorType: 'bldc', sensorType: 'spi', spiSensorType: 'as5048', motionController: 'spin' }],
];

describe('the shared form model', () => {
  let core: Core;
  let defaults: Record<string, unknown>;
  beforeAll(async () => {
    core = await loadCoreForTests();
    defaults = JSON.parse(core.exportText()) as Record<string, unknown>;
  });

  it.each(records)('shows what the page shows: %s', async (_name, members) => {
    const file = { ...defaults, ...members };
    core.importText(JSON.stringify(file));
    const values = core.values();
    const predicates = core.predicates();
    const model = shownControls({ field: (name) => values[name] ?? null, predicate: (name) => predicates[name] }).map(
      (control): ShownControl =>
        control.options ? { id: control.id, options: control.options.map((option) => option.id) } : { id: control.id },
    );

    const page = await open();
    await importRecord(page, file);
    expect(await pageControls(page)).toEqual(model);
  });
});
