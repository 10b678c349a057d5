import type { SectionSpec } from '../formSpec';
import { allOf, fieldIs } from './conditions';
import { textField } from './tableRows';

// Both reading modes share one help text.
const pwmModeTooltip =
  'Blocking: the PWM pulse is measured inside loopFOC() (simple, slightly less accurate). Interrupting: the pulse is measured by a pin-change interrupt (more accurate timing).';

// prettier-ignore
export const sensorSection: SectionSpec = {
  key: 'sensor',
  title: { text: 'What angle / position sensor are you using?', docsPath: '/sensors' },
  optionRow: [
    {
      kind: 'options',
      name: 'sensor',
      label: 'Sensor type:',
      field: 'sensorType',
      rule: 'selectSensorType',
      clears: true,
      options: [
        { id: 'nones', label: 'None (open-loop)', tooltip: 'No position sensor. Only open-loop control is possible (no FOC).' },
        { id: 'encoder', label: 'Encoder (ABI/ABZ)', tooltip: 'Quadrature encoder with A/B channels (and optional index). A and B must be interrupt-capable pins.' },
        { id: 'halleffect', label: 'Hall effect (ABC/UVW)', tooltip: 'Three Hall effect sensors (A, B, C) used for commutation.' },
        {
          id: 'spi',
          label: 'Magnetic SPI',
          tooltip: 'SPI magnetic angle sensor (e.g. AS5048, AS5147, MA730).',
          beside: {
            kind: 'selector',
            id: 'spiselector',
            field: 'spiSensorType',
            rule: 'selectSpiSensorType',
            tooltip: 'Choose a known sensor to use its preconfigured SPI settings, or Other to enter the values manually.',
            options: [
              { value: 'other', label: 'Other' },
              { value: 'as5147', label: 'AS5147' },
              { value: 'ma730', label: 'MA730' },
            ],
          },
        },
        {
          id: 'i2c',
          label: 'Magnetic I2C',
          tooltip: 'I2C magnetic angle sensor (e.g. AS5600, AS5048).',
          beside: {
            kind: 'selector',
            id: 'i2cselector',
            field: 'i2cSensorType',
            rule: 'selectI2cSensorType',
            tooltip: 'Choose a known sensor to use its preconfigured I2C settings, or Other to enter the values manually.',
            options: [
              { value: 'other', label: 'Other' },
              { value: 'as5600', label: 'AS5600' },
              { value: 'as5048', label: 'AS5048' },
            ],
          },
        },
        { id: 'analog', label: 'Magnetic analog', tooltip: 'Analog-output magnetic sensor (e.g. AS5600 in analog mode).' },
        { id: 'pwm', label: 'Magnetic PWM', tooltip: 'PWM-output magnetic sensor (e.g. AS5048A in PWM mode).' },
      ],
    },
    {
      kind: 'group',
      class: 'sub-options',
      when: fieldIs('sensorType', 'pwm'),
      items: [
        {
          kind: 'options',
          name: 'pwmtype',
      label: 'PWM reading mode:',
          field: 'pwmSensorMode',
          rule: 'selectPwmSensorMode',
          clears: false,
          options: [
            { id: 'blocking', label: 'Blocking', tooltip: pwmModeTooltip },
            { id: 'interrupting', label: 'Interrupting', tooltip: pwmModeTooltip },
          ],
        },
      ],
    },
  ],
  settings: [
    {
      when: fieldIs('sensorType', 'encoder'),
      lines: [
        {
          space: true,
          items: [
            textField('a', 'Channel A pin:', 'Microcontroller pin connected to encoder channel A. Must support hardware interrupts.', 'encA'),
            textField('b', 'Channel B pin:', 'Microcontroller pin connected to encoder channel B. Must support hardware interrupts.', 'encB'),
            textField('i', '(Index pin):', 'Optional encoder index (Z) pin. When set, the index pulse is searched during initFOC().', 'encI'),
          ],
        },
        {
          space: true,
          items: [
            textField('ppr', 'Pulses per revolution (ppr = cpr / 4):', 'Pulses per revolution (ppr) of the encoder. SimpleFOC converts it to cpr = ppr × 4 (quadrature). For an encoder labelled in CPR, enter cpr / 4.', 'ppr'),
          ],
        },
      ],
    },
    {
      when: fieldIs('sensorType', 'halleffect'),
      lines: [
        {
          space: true,
          items: [
            textField('halla', 'Hall A pin:', 'Microcontroller pin connected to Hall sensor A. Must support hardware interrupts.', 'hallA'),
            textField('hallb', 'Hall B pin:', 'Microcontroller pin connected to Hall sensor B. Must support hardware interrupts.', 'hallB'),
            textField('hallc', 'Hall C pin:', 'Microcontroller pin connected to Hall sensor C. Must support hardware interrupts.', 'hallC'),
          ],
        },
        {
          space: true,
          items: [
            textField('hallpolepairs', 'Pole pairs:', 'Number of pole pairs of the motor (e.g. 7 for a gimbal motor, 15 for a hoverboard motor). Used to compute the electrical angle from the Hall sectors.', 'hallPolePairs'),
          ],
        },
      ],
    },
    {
      when: allOf(fieldIs('sensorType', 'spi'), fieldIs('spiSensorType', 'other')),
      lines: [
        {
          space: true,
          items: [
            textField('cs', 'Chip select pin:', 'Microcontroller pin connected to the SPI chip-select (CS) pin of the sensor.', 'cs'),
            textField('resspi', 'Resolution:', 'Angle resolution of the sensor in bits, e.g. 14 for AS5048/AS5147/MA730.', 'resSpi'),
            textField('spireg', '(Angle / position register (default 0x3FFF)):', 'Angle register to read. Typically 0x3FFF for most SPI magnetic sensors.', 'spiReg'),
          ],
        },
      ],
    },
    {
      when: allOf(fieldIs('sensorType', 'spi'), fieldIs('spiSensorType', 'as5147')),
      lines: [
        {
          space: true,
          items: [textField('csas5147', 'Chip select pin:', 'Microcontroller pin connected to the SPI chip-select (CS) pin of the AS5147.', 'csAs5147')],
        },
      ],
    },
    {
      when: allOf(fieldIs('sensorType', 'spi'), fieldIs('spiSensorType', 'ma730')),
      lines: [
        {
          space: true,
          items: [textField('csma730', 'Chip select pin:', 'Microcontroller pin connected to the SPI chip-select (CS) pin of the MA730.', 'csMa730')],
        },
      ],
    },
    {
      when: allOf(fieldIs('sensorType', 'i2c'), fieldIs('i2cSensorType', 'other')),
      lines: [
        {
          space: true,
          items: [
            textField('adress', 'I2C address:', 'I2C address of the sensor (7-bit), e.g. 0x36 for AS5600.', 'address'),
            textField('resi2c', 'Resolution:', 'Angle resolution of the sensor in bits, e.g. 12 for AS5600.', 'resI2c'),
          ],
        },
        {
          space: true,
          items: [
            textField('i2creg', 'Angle register:', 'MSB register from which the angle is read, e.g. 0x0C for AS5600.', 'i2cReg'),
            textField('msbreg', 'Number of used msb register bits:', 'Number of used bits in the MSB register, e.g. 8 for AS5600.', 'msbReg'),
          ],
        },
      ],
    },
    {
      when: fieldIs('sensorType', 'analog'),
      lines: [
        {
          space: true,
          items: [
            textField('analogpin', 'Analog pin:', 'Microcontroller analog input pin connected to the sensor output.', 'analogPin'),
            textField('min', 'Minimum:', 'Smallest raw ADC reading of the sensor (required). Measure it, e.g. 14 for AS5600 on a 10-bit Arduino.', 'minVal'),
            textField('max', 'Maximum:', 'Largest raw ADC reading of the sensor (required). Measure it, e.g. 1020 for AS5600 on a 10-bit Arduino.', 'maxVal'),
          ],
        },
      ],
    },
    {
      when: fieldIs('sensorType', 'pwm'),
      lines: [
        {
          space: true,
          items: [
            textField('pwmpin', 'PWM pin:', 'Microcontroller pin connected to the PWM output of the sensor.', 'pwmPin'),
            textField('tmin', 'Minimum raw reading:', 'Smallest expected raw PWM reading (approx. pulse width in µs). Measure it; e.g. 29 for AS5048A.', 'tMin'),
            textField('tmax', 'Maximum raw reading:', 'Largest expected raw PWM reading (approx. pulse width in µs). Measure it; e.g. 971 for AS5048A.', 'tMax'),
          ],
        },
      ],
    },
  ],
};
