import type { Page } from 'playwright-core';
import { act } from './form-view';

// Form states that, between them, open every field block of every section: each driver
// type and board, each sensor kind and chip, each current sensing kind and board, the
// motion modes with the most groups, both torque families, FOC modulation and monitoring.
export const formStates: ReadonlyArray<readonly [string, readonly string[]]> = [
  ['the defaults', []],
  [
    'BLDC, 3-PWM, encoder, inline sensing, angle control, monitoring',
    [
      'bldc',
      '3pwm',
      'encoder',
      'inline',
      'skipalign',
      'anglecontrol',
      'foccurrent',
      'spacevectorpwm',
      'commander',
      'monitoring',
      'disabledebug',
    ],
  ],
  [
    'BLDC, 6-PWM, Hall sensor, low-side sensing, velocity control',
    ['bldc', '6pwm', 'halleffect', 'lowside', 'velocitycontrol', 'estimatedcurrent'],
  ],
  [
    'BLDC on the B-G431B-ESC1, generic SPI sensor, SimpleFOCShield sensing',
    ['bldc', 'boardselector:bg431besc1', 'spi', 'currentboardselector:simplefocshield'],
  ],
  [
    'hybrid stepper on the SimpleFOCShield, AS5147, B-G431B-ESC1 sensing',
    ['hybrid', 'boardselector:simplefocshield', 'spiselector:as5147', 'spi', 'currentboardselector:bg431besc1', 'customcontrol'],
  ],
  ['stepper, 2-PWM with IN pins, MA730, inline sensing', ['stepper', '2pwm4', 'spiselector:ma730', 'spi', 'inline', 'torquecontrol']],
  ['stepper, 2-PWM with DIR pins, generic I2C, low-side sensing', ['stepper', '2pwm2', 'i2c', 'lowside', 'anglenocascadecontrol']],
  ['stepper on the L298N, analog sensor', ['stepper', 'boardselector:l298n', 'analog', 'velocitycontrol']],
  ['stepper, 4-PWM, PWM sensor read by interrupt', ['stepper', '4pwm', 'pwm', 'interrupting']],
  ['BLDC without a sensor, open-loop', ['bldc', 'nones', 'velocityopenloopcontrol']],
];

// Back to the defaults: a click on the checked motor type resets the whole form.
export async function resetForm(page: Page): Promise<void> {
  const checked = page.locator('[data-block="motor"] input[type="radio"]:checked');
  if ((await checked.count()) > 0) await checked.click();
}

export async function showState(page: Page, steps: readonly string[]): Promise<void> {
  await resetForm(page);
  await act(page, steps);
}
