import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, byId, cardView, click, fieldText, listView, sketch, sketchLines } from './form-view';

const { open } = usePage();

const sensorOptions = ['nones', 'encoder', 'halleffect', 'spi', 'i2c', 'analog', 'pwm'];
// The option row with the given options checked, in their places.
const row = (...checked: string[]) => sensorOptions.map((id) => (checked.includes(id) ? `${id}*` : id));

describe('position sensor section', () => {
  // prettier-ignore
  it.each([
    ['nothing chosen', [], row(), [], null],
    ['none (open-loop)', ['nones'], row('nones'), [], null],
    ['encoder', ['encoder', 'a=2', 'b=3', 'ppr=500'], row('encoder'), ['a', 'b', 'i', 'ppr'], 'Encoder sensor = Encoder(2, 3, 500);'],
    ['encoder with index', ['encoder', 'a=2', 'b=3', 'i=4', 'ppr=500'], row('encoder'), ['a', 'b', 'i', 'ppr'], 'void doIndex(){sensor.handleIndex();}'],
    ['Hall sensors', ['halleffect', 'hallpolepairs=15'], row('halleffect'), ['halla', 'hallb', 'hallc', 'hallpolepairs'], 'HallSensor sensor = HallSensor(NOT_SET, NOT_SET, NOT_SET, 15);'],
    ['generic SPI', ['spi', 'cs=10', 'resspi=14'], row('spi'), ['cs', 'resspi', 'spireg'], 'MagneticSensorSPI sensor = MagneticSensorSPI(10, 14);'],
    ['AS5147', ['spi', 'spiselector:as5147', 'csas5147=10'], row('spi'), ['csas5147'], 'MagneticSensorSPI sensor = MagneticSensorSPI(AS5147_SPI, 10);'],
    ['MA730 chosen before the sensor type', ['encoder', 'spiselector:ma730', 'spi', 'csma730=10'], row('spi'), ['csma730'], 'MagneticSensorSPI sensor = MagneticSensorSPI(MA730_SPI, 10);'],
    ['generic I2C', ['i2c', 'adress=0x36'], row('i2c'), ['adress', 'resi2c', 'i2creg', 'msbreg'], 'MagneticSensorI2C sensor = MagneticSensorI2C(0x36, NOT_SET, NOT_SET, NOT_SET);'],
    ['AS5600: no fields', ['i2c', 'i2cselector:as5600'], row('i2c'), [], 'MagneticSensorI2C sensor = MagneticSensorI2C(AS5600_I2C);'],
    ['AS5048: no fields', ['i2cselector:as5048', 'i2c'], row('i2c'), [], 'MagneticSensorI2C sensor = MagneticSensorI2C(AS5048_I2C);'],
    ['analog', ['analog', 'analogpin=A0', 'min=14', 'max=1020'], row('analog'), ['analogpin', 'min', 'max'], 'MagneticSensorAnalog sensor = MagneticSensorAnalog(A0, 14, 1020);'],
    ['PWM, blocking by default', ['pwm', 'pwmpin=3'], [...row('pwm'), 'blocking*', 'interrupting'], ['pwmpin', 'tmin', 'tmax'], 'MagneticSensorPWM sensor = MagneticSensorPWM(3, NOT_SET, NOT_SET);'],
    ['PWM: the checked mode clicked again stays', ['pwm', 'blocking'], [...row('pwm'), 'blocking*', 'interrupting'], ['pwmpin', 'tmin', 'tmax'], 'MagneticSensorPWM sensor = MagneticSensorPWM();'],
    ['PWM interrupting, kept across another sensor', ['pwm', 'interrupting', 'analog', 'pwm'], [...row('pwm'), 'blocking', 'interrupting*'], ['pwmpin', 'tmin', 'tmax'], 'void doPWM(){sensor.handlePWM();}'],
    ['the checked sensor clicked again', ['encoder', 'encoder'], row(), [], null],
  ])('%s', async (_name, steps, options, fields, line) => {
    const page = await open();
    await act(page, steps);
    const view = await cardView(page, 'sensor');
    expect([view.options, view.fields, view.pictures]).toEqual([options, fields, []]);
    if (line) expect(await sketchLines(page)).toContain(line);
    else expect(await sketch(page)).not.toContain(' sensor = ');
  });

  it('shows the chip selectors inside their options, always, with help texts of their own', async () => {
    const page = await open();
    expect([await listView(page, 'spiselector'), await listView(page, 'i2cselector')]).toEqual([
      { values: ['other', 'as5147', 'ma730'], selected: 'other' },
      { values: ['other', 'as5600', 'as5048'], selected: 'other' },
    ]);
    const spiOption = page.locator('[data-block="sensor"] .field-pair', { has: page.locator(byId('spi')) });
    expect(await spiOption.locator(byId('spiselector')).count()).toBe(1);
    expect(await spiOption.getAttribute('title')).toBe('SPI magnetic angle sensor (e.g. AS5048, AS5147, MA730).');
    expect(await page.locator(byId('i2cselector')).getAttribute('title')).toBe(
      'Choose a known sensor to use its preconfigured I2C settings, or Other to enter the values manually.',
    );
    expect(await page.locator(`${byId('spiselector')} option`).allInnerTexts()).toEqual(['Other', 'AS5147', 'MA730']);
    // choosing a chip alone chooses no sensor type
    await act(page, ['i2cselector:as5048']);
    expect((await cardView(page, 'sensor')).options).toEqual(row());
  });

  it('keeps the values of a hidden block and shows them again', async () => {
    const page = await open();
    await act(page, ['encoder', 'a=2', 'b=3', 'halleffect', 'halla=5', 'encoder']);
    expect([await fieldText(page, 'a'), await fieldText(page, 'b')]).toEqual(['2', '3']);
    await click(page, 'halleffect');
    expect(await fieldText(page, 'halla')).toBe('5');
    expect(await sketch(page)).not.toContain('Encoder(');
  });

  it('keeps the hall pole pairs apart from the motor pole pairs', async () => {
    const page = await open();
    await act(page, ['bldc', 'polepairs=7', 'halleffect', 'hallpolepairs=15']);
    expect([await fieldText(page, 'polepairs'), await fieldText(page, 'hallpolepairs')]).toEqual(['7', '15']);
    expect(await sketchLines(page)).toContain('BLDCMotor motor = BLDCMotor(7);');
  });
});
