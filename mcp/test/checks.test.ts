import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { formControls } from '../../web/src/form/model';
import {
  RawServer,
  asFile,
  connectClient,
  initializeLine,
  initializedLine,
  openLoopBldc,
  openLoopStepper,
  sketchFromCli,
  sketchFromCliText,
  toolCallLine,
  toolName,
  workedExample,
} from './serverProcess';

// The tool refuses what the form would not take for the record the arguments make, and what
// the library could not compile, naming each problem; it takes every value the form and the
// library take, giving the command-line tool's sketch of the same settings.
let client: Client;
beforeAll(async () => {
  ({ client } = await connectClient());
  await client.listTools();
});
afterAll(async () => {
  await client?.close();
});

const textOf = (result: object): string => (result as { content: { text: string }[] }).content[0]!.text;

const stepper = openLoopStepper;
const i2cChip = { ...openLoopBldc, sensorType: 'i2c', i2cSensorType: 'as5600' };
const monitored = { ...openLoopBldc, monitoring: true };

// prettier-ignore
const refused: { what: string; args: Record<string, unknown>; named: string[] }[] = [
  { what: 'a stepper on a 3-PWM driver', args: { ...stepper, pwm1a: '', pwm1b: '', pwm2a: '', pwm2b: '', pwmDriverType: '3pwm', pwmA: '9', pwmB: '10', pwmC: '11' },
    named: ['"pwmDriverType" "3pwm" is not offered', '"2pwm4", "2pwm2", "4pwm"'] },
  { what: 'a stepper on the SimpleFOCShield', args: { ...stepper, pwmDriverType: null, pwm1a: '', pwm1b: '', pwm2a: '', pwm2b: '', driverBoard: 'simplefocshield' },
    named: ['"driverBoard" "simplefocshield" is not offered', 'motorType is "bldc"', '"l298n"'] },
  { what: 'a BLDC motor on a 4-PWM driver', args: { ...stepper, motorType: 'bldc', polePairs: '7' },
    named: ['"pwmDriverType" "4pwm" is not offered', '"3pwm", "6pwm"'] },
  { what: 'a BLDC motor on the L298N board', args: { ...openLoopBldc, pwmDriverType: null, pwmA: '', pwmB: '', pwmC: '', driverBoard: 'l298n' },
    named: ['"driverBoard" "l298n" is not offered'] },
  { what: 'the SimpleFOCShield with a 6-PWM driver type', args: { ...openLoopBldc, pwmA: '', pwmB: '', pwmC: '', driverBoard: 'simplefocshield', pwmDriverType: '6pwm' },
    named: ['"pwmDriverType"'] },
  { what: 'Lq of a stepper on a BLDC motor', args: { ...openLoopBldc, inductanceQ: '0.001' },
    named: ['"inductanceQ" does not apply', 'motorType is "stepper"', 'the form asks for "inductance" instead'] },
  { what: 'Ld of a stepper on a BLDC motor', args: { ...openLoopBldc, inductanceD: '0.001' },
    named: ['"inductanceD" does not apply', 'the form asks for "inductanceBldcD" instead'] },
  { what: 'encoder pins with an I2C sensor', args: { ...i2cChip, encA: '2', encB: '3' },
    named: ['"encA" does not apply', '"encB" does not apply', 'sensorType is "encoder"'] },
  { what: 'Hall pole pairs with an I2C sensor', args: { ...i2cChip, hallPolePairs: '7' },
    named: ['"hallPolePairs" does not apply', 'sensorType is "halleffect"'] },
  { what: 'an address with a preset I2C chip', args: { ...i2cChip, address: '0x36' },
    named: ['"address" does not apply', 'i2cSensorType is "other"'] },
  { what: 'a monitor setting without monitoring', args: { ...openLoopBldc, monitorDownsample: '10' },
    named: ['"monitorDownsample" does not apply', 'monitoring is true'] },
  { what: 'a checkbox the form hides', args: { ...openLoopBldc, skipAlign: true }, named: ['"skipAlign" does not apply'] },
  { what: 'a closed-loop mode without a sensor', args: { ...openLoopBldc, motionController: 'velocitycontrol' },
    named: ['"motionController" "velocitycontrol" is not offered', '"velocityopenloopcontrol", "angleopenloopcontrol"'] },
  { what: 'pole pairs in words', args: { ...openLoopBldc, polePairs: 'seven' }, named: ['"polePairs" is "seven", which cannot compile', 'a number'] },
  { what: 'pole pairs with code after them', args: { ...openLoopBldc, polePairs: '7); evil(' }, named: ['"polePairs" is "7); evil("'] },
  { what: 'a pin holding a line feed and more code', args: { ...openLoopBldc, pwmA: '9);\n  evil(' }, named: ['"pwmA" is "9);\\n  evil("', 'one pin'] },
  { what: 'two pins in one', args: { ...openLoopBldc, pwmB: '10 11' }, named: ['"pwmB" is "10 11"'] },
  { what: 'a fractional pin', args: { ...openLoopBldc, pwmC: '11.5' }, named: ['"pwmC" is "11.5"'] },
  { what: 'a value that ends its line', args: { ...openLoopBldc, voltageLimit: '6\u2028motor.voltage_limit = 24' }, named: ['"voltageLimit"'] },
  { what: 'an octal literal with the digit 8', args: { ...openLoopBldc, polePairs: '08' }, named: ['"polePairs" is "08"'] },
  { what: 'a separator without quotes', args: { ...monitored, monitorSeparator: ';' }, named: ['"monitorSeparator" is ";"'] },
  { what: 'two characters as the start character', args: { ...monitored, monitorStartChar: "'ab'" }, named: ['"monitorStartChar"'] },
  { what: 'a monitor flag the library lacks', args: { ...monitored, monitorVariables: '_MON_TARGET | _MON_POWER' }, named: ['"monitorVariables"', '_MON_VEL'] },
  { what: 'a sensor direction the form does not list', args: { ...i2cChip, sensorDirection: 'CW' },
    named: ['"sensorDirection" "CW" is not offered', '"Direction::CW", "Direction::CCW"'] },
  // Ten values of 500,000 characters: each within a field's limit, together past the record's.
  { what: 'values together larger than a record holds',
    args: { ...openLoopBldc, ...Object.fromEntries(['phaseResistance', 'kvRating', 'inductance', 'inductanceBldcD', 'voltageLimit', 'velocityLimit', 'voltageAlign', 'currentLimit', 'psuVoltage', 'driverVoltageLimit'].map((f) => [f, '7'.repeat(500000)])) },
    named: ['larger than the 4 MiB a record may hold'] },
];

describe('refused arguments', () => {
  it.each(refused)('$what: a tool error naming each problem', async ({ args, named }) => {
    const result = await client.callTool({ name: toolName, arguments: args });
    expect(result.isError).toBe(true);
    expect(result.structuredContent).toBeUndefined();
    const text = textOf(result);
    expect(text).not.toContain('#include');
    for (const part of named) expect(text).toContain(part);
    expect(text).not.toContain(' file');
  });
});

// prettier-ignore
const accepted: { what: string; args: Record<string, unknown> }[] = [
  { what: 'pin names and numbers of every form', args: { ...openLoopBldc, pwmA: 'A0', pwmB: ' 10 ', pwmC: '0x0B', enable3pwm: 'NOT_SET' } },
  { what: 'numbers of every form', args: { ...openLoopBldc, polePairs: '7.0', phaseResistance: '.5', kvRating: '+100', inductance: '1e-3', inductanceBldcD: '2.5E-4f', voltageLimit: '-0' } },
  { what: 'a generic I2C sensor in hexadecimal', args: { ...openLoopBldc, sensorType: 'i2c', i2cSensorType: 'other', address: '0x36', resI2c: '12', i2cReg: '0x0E', msbReg: '4' } },
  { what: 'monitor characters and flags', args: { ...monitored, monitorVariables: '_MON_TARGET | _MON_VEL|_MON_ANGLE', monitorSeparator: "'\\t'", monitorStartChar: "'$'", monitorEndChar: "'\\0'" } },
  { what: 'a sensor direction from the list', args: { ...i2cChip, sensorDirection: 'Direction::CCW', zeroElectricOffset: '1.57' } },
  { what: 'values at their defaults wherever they stand', args: { ...i2cChip, inductanceQ: '', encA: '', skipAlign: false, spiSensorType: 'other', currentBoard: 'other' } },
  { what: 'the worked example', args: workedExample },
  // A blank value is no value: the sketch leaves it out, as it leaves out an empty one.
  { what: 'a tab alone as the monitor separator', args: { ...monitored, monitorSeparator: '\t' } },
];

describe('accepted arguments', () => {
  it.each(accepted)("$what: the command-line tool's sketch", async ({ args }) => {
    const result = await client.callTool({ name: toolName, arguments: args });
    expect(result.isError, textOf(result)).toBeFalsy();
    expect(textOf(result)).toBe(sketchFromCli(asFile(args)));
  });
});

describe('the missing-settings answer', () => {
  it('names each missing setting with its label, help text and the choices offered, and asks for the whole set again', async () => {
    const result = await client.callTool({ name: toolName, arguments: { motorType: 'bldc', sensorType: 'nones' } });
    expect(result.isError).toBeFalsy();
    const { missing, advice } = result.structuredContent as {
      missing: { name: string; label: string; help?: string; options?: string[] }[];
      advice: string;
    };
    const polePairs = formControls.find((control) => control.field === 'polePairs')!;
    expect(missing).toEqual([
      { name: 'polePairs', label: polePairs.label, help: polePairs.help },
      expect.objectContaining({ name: 'pwmDriverType', options: ['3pwm', '6pwm'] }),
    ]);
    expect(advice).toMatch(/whole set of settings/);
    const text = textOf(result);
    expect(text).toContain(`- polePairs (Pole pairs): ${polePairs.help}`);
    expect(text).toContain('One of "3pwm", "6pwm".');
  });
});

describe('numbers as the client wrote them', () => {
  const base = JSON.stringify(openLoopBldc).slice(1, -1).replace('"polePairs":"7",', '');
  // prettier-ignore
  const numbers = ['1.0', '1E+2', '12345678901234567890', '-0', '7', '0.50'];

  it("give the command-line tool's sketch of the same settings file text", async () => {
    const server = new RawServer();
    try {
      server.send(initializeLine);
      await server.next();
      server.send(initializedLine);
      for (const [i, number] of numbers.entries()) {
        const args = `{${base},"polePairs":${number},"psuVoltage":${number}}`;
        server.send(toolCallLine(i + 1, args));
        const answer = (await server.next()) as { result: { isError?: boolean; content: { text: string }[] } };
        expect(answer.result.isError, number).toBeFalsy();
        expect(answer.result.content[0]!.text, number).toBe(sketchFromCliText(`{"driverBoard":"other",${args.slice(1)}`));
      }
      server.send(toolCallLine(99, `{${base},"polePairs":1e400}`));
      const answer = (await server.next()) as { result: { isError?: boolean; content: { text: string }[] } };
      expect(answer.result.isError).toBe(true);
      expect(answer.result.content[0]!.text).toContain('"polePairs" is 1e400, a number out of range');
    } finally {
      server.stop();
    }
  });
});

describe('unknown names', () => {
  it('names the first few and counts the rest, however many and however long', async () => {
    const many = Object.fromEntries(Array.from({ length: 100_000 }, (_, i) => [`unknownSetting${i}`, 1]));
    const result = await client.callTool({ name: toolName, arguments: { ...many, ['p'.repeat(200_000)]: 1 } });
    expect(result.isError).toBe(true);
    const lines = textOf(result).split('\n').slice(1);
    expect(lines).toHaveLength(6);
    expect(lines[0]).toContain('"unknownSetting0" is not a setting');
    expect(lines[5]).toBe('- 99996 more names are not settings either.');

    const long = await client.callTool({ name: toolName, arguments: { ['polePairs'.repeat(20_000)]: 1 } });
    expect(textOf(long)).toMatch(/^- "[polePairs]{80}"\.\.\. \(180000 characters\) is not a setting\.$/m);
  });
});
