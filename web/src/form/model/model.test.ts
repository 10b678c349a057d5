import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { beforeAll, describe, expect, it } from 'vitest';
import { loadCoreForTests } from '../../settings/coreForTests.testutil';
import type { Core } from '../../settings/core';
import type { FieldName, PredicateName, RuleName, ViewValue } from '../../settings/types';
import { allOf, anyOf, fieldIs, fieldNot, is, isSet, isTrue, not } from '../sections/conditions';
import {
  choiceOptions,
  fieldKinds,
  fieldNames,
  formControls,
  holds,
  missingControls,
  shownControls,
  type Condition,
  type RecordReader,
} from '.';

const reader = (values: Partial<Record<FieldName, ViewValue>>, predicates: Partial<Record<PredicateName, boolean>> = {}): RecordReader => ({
  field: (name) => values[name] ?? null,
  predicate: (name) => predicates[name] ?? false,
});

describe('conditions as data', () => {
  // prettier-ignore
  it.each<[string, Condition, Partial<Record<FieldName, ViewValue>>, boolean]>([
    ['a field equal to one of the values', fieldIs('driverBoard', 'simplefocshield', 'l298n'), { driverBoard: 'l298n' }, true],
    ['a field equal to none of them', fieldIs('driverBoard', 'simplefocshield'), { driverBoard: 'other' }, false],
    ['an odd imported value matches no value', fieldIs('sensorType', 'spi'), { sensorType: { odd: 1 } }, false],
    ['a field other than the value', fieldNot('driverBoard', 'bg431besc1'), { driverBoard: 'other' }, true],
    ['a field equal to the value', fieldNot('driverBoard', 'bg431besc1'), { driverBoard: 'bg431besc1' }, false],
    ['null is not set', isSet('motorType'), { motorType: null }, false],
    ['the empty text is not set', isSet('motorType'), { motorType: '' }, false],
    ['an unknown identifier is set', isSet('motorType'), { motorType: 'servo' }, true],
    ['an odd value is set', isSet('motorType'), { motorType: 0 }, true],
    ['only true is true', isTrue('monitoring'), { monitoring: 'true' }, false],
    ['true', isTrue('monitoring'), { monitoring: true }, true],
    ['any of', anyOf(fieldIs('pwmDriverType', '3pwm'), isTrue('monitoring')), { monitoring: true }, true],
    ['all of', allOf(fieldIs('pwmDriverType', '3pwm'), isTrue('monitoring')), { monitoring: true }, false],
    ['not', not(isTrue('monitoring')), { monitoring: false }, true],
  ])('%s', (_name, condition, values, expected) => {
    expect(holds(condition, reader(values))).toBe(expected);
  });

  it('asks the reader for predicates, and survives a trip through JSON', () => {
    const condition = allOf(is('hasSensor'), not(is('isStepper')));
    const copy = JSON.parse(JSON.stringify(condition)) as Condition;
    expect([holds(copy, reader({}, { hasSensor: true })), holds(copy, reader({}, { hasSensor: true, isStepper: true }))]).toEqual([
      true,
      false,
    ]);
  });
});

describe('form controls', () => {
  it('bind every Settings field to one control', () => {
    expect(formControls.map((control) => control.field).sort()).toEqual([...fieldNames].sort());
  });

  it('offer exactly the core identifiers of each choice field, in its order', () => {
    for (const control of formControls.filter((c) => c.control === 'options' || c.control === 'selector')) {
      const field = control.field as keyof typeof choiceOptions;
      expect(fieldKinds[field], control.field).toMatch(/^choice/);
      expect(
        control.options?.map((option) => option.id),
        control.field,
      ).toEqual(choiceOptions[field]);
    }
  });

  // prettier-ignore
  it.each([
    ['polePairs', 'Pole pairs:', true],
    ['kvRating', '(Kv rating):', false],
    ['ppr', 'Pulses per revolution (ppr = cpr / 4):', true],
    ['psuVoltage', '(Power supply voltage (default 12V)):', false],
    ['motorType', 'Motor type:', true],
    ['currentSenseType', '(Current sensing):', false],
    ['spiSensorType', 'Magnetic SPI', true],
    // Sections whose values are all optional, though no label is in brackets.
    ['velFilter', 'Velocity low-pass filter Tf:', false],
    ['monitorVariables', 'Monitor variables (e.g. _MON_TARGET | _MON_VEL):', false],
  ] as const)('label and required-ness of %s', (field, label, required) => {
    const control = formControls.find((c) => c.field === field);
    expect([control?.label, control?.required]).toEqual([label, required]);
  });
});

describe('shown controls', () => {
  let core: Core;
  beforeAll(async () => {
    core = await loadCoreForTests();
  });

  // The record after these rules, from the defaults, read as the page reads it.
  function after(steps: readonly (readonly [RuleName, ViewValue])[], texts: Partial<Record<FieldName, string>> = {}): RecordReader {
    core.rule('selectMotorType', null);
    for (const [rule, arg] of steps) core.rule(rule, arg);
    for (const [field, text] of Object.entries(texts)) core.writeText(field as FieldName, text);
    const values = core.values();
    const predicates = core.predicates();
    return reader(values, predicates);
  }

  const shown = (read: RecordReader) =>
    shownControls(read).map((c) => (c.options ? `${c.id}:${c.options.map((o) => o.id).join(',')}` : c.id));

  it('of the defaults: no group whose options are all hidden, the open-loop modes only', () => {
    expect(shown(after([]))).toEqual([
      'motor:bldc,stepper,hybrid',
      'boardselector:other',
      'sensor:nones,encoder,halleffect,spi,i2c,analog,pwm',
      'spiselector:other,as5147,ma730',
      'i2cselector:other,as5600,as5048',
      'current:nonec,inline,lowside',
      'currentboardselector:other',
      'motioncontroller:velocityopenloopcontrol,angleopenloopcontrol',
      'torquecontroller:voltage,estimatedcurrent',
      'commander',
      'monitoring',
    ]);
  });

  it('of a closed-loop stepper on a 4-PWM driver with an encoder and inline sensing', () => {
    const read = after([
      ['selectMotorType', 'stepper'],
      ['selectDriverType', '4pwm'],
      ['selectSensorType', 'encoder'],
      ['selectCurrentSenseType', 'inline'],
      ['selectMotionController', 'velocitycontrol'],
    ]);
    const required = shownControls(read)
      .filter((c) => c.required && fieldKinds[c.field] === 'text')
      .map((c) => c.field);
    expect(required).toEqual([
      'polePairs',
      'pwm1a',
      'pwm1b',
      'pwm2a',
      'pwm2b',
      'encA',
      'encB',
      'ppr',
      'shuntI',
      'gainI',
      'currentAI',
      'currentBI',
    ]);
    expect(shown(read)).toEqual(
      expect.arrayContaining([
        'driver:2pwm4,2pwm2,4pwm',
        'boardselector:other,l298n',
        'motioncontroller:torquecontrol,velocitycontrol,anglecontrol,anglenocascadecontrol,customcontrol',
        'torquecontroller:voltage,estimatedcurrent,dccurrent,foccurrent',
        'focmodulation:sinepwm',
        'skipalign',
        'currentlimit',
        'pvel',
      ]),
    );
    expect(shown(read)).not.toContain('currentci');
  });

  // prettier-ignore
  it.each<[string, readonly (readonly [RuleName, ViewValue])[], Partial<Record<FieldName, string>>, readonly FieldName[]]>([
    ['the defaults', [], {}, ['motorType', 'sensorType']],
    ['a BLDC motor alone', [['selectMotorType', 'bldc']], {}, ['polePairs', 'pwmDriverType', 'sensorType']],
    // Blanks are no value; the Hall sensor's pole pairs are a field of their own.
    ['a 3-PWM BLDC with one pin and a Hall sensor', [['selectMotorType', 'bldc'], ['selectDriverType', '3pwm'], ['selectSensorType', 'halleffect']],
      { polePairs: '7', pwmA: ' ', pwmB: '10', pwmC: '\t', hallA: '2' }, ['pwmA', 'pwmC', 'hallB', 'hallC', 'hallPolePairs']],
    ['an AS5147 with a blank chip select', [['selectMotorType', 'bldc'], ['selectDriverType', '3pwm'], ['selectSensorType', 'spi'], ['selectSpiSensorType', 'as5147']],
      { polePairs: '\u00a0', pwmA: '9', pwmB: '10', pwmC: '11', csAs5147: ' ' }, ['polePairs', 'csAs5147']],
    // A sensorless set-up needs no sensor values; a check box (skip alignment) is never missing.
    ['a stepper on the L298N without a sensor', [['selectMotorType', 'stepper'], ['selectDriverBoard', 'l298n'], ['selectSensorType', 'nones'],
      ['selectCurrentSenseType', 'inline']], { polePairs: '50' }, ['pwm1a', 'pwm1b', 'pwm2a', 'pwm2b', 'shuntI', 'gainI', 'currentAI', 'currentBI']],
  ])('missing settings of %s', (_name, steps, texts, expected) => {
    expect(missingControls(after(steps, texts)).map((c) => c.field)).toEqual(expected);
  });
});

describe('one definition of empty', () => {
  let core: Core;
  beforeAll(async () => {
    core = await loadCoreForTests();
  });

  // The status line lists pole pairs as missing exactly when the generator writes no value for
  // them: white space as trim() knows it is empty, a zero-width space is not white space.
  it.each(['', ' ', '\t', '\u00a0\u3000', '\u2028', '\ufeff', '\u200b', '7', ' 7\t'])('pole pairs %j', (text) => {
    core.rule('selectMotorType', 'bldc');
    core.writeText('polePairs', text);
    const read = reader(core.values(), core.predicates());
    const listed = missingControls(read).some((c) => c.field === 'polePairs');
    expect(core.generate().includes('BLDCMotor motor = BLDCMotor();')).toBe(listed);
    expect(listed).toBe(text.trim() === '');
  });
});

describe('the model module', () => {
  // Every module it loads, followed through the imports as the compiler resolves them.
  function importedModules(entry: string): string[] {
    const options: ts.CompilerOptions = { moduleResolution: ts.ModuleResolutionKind.Bundler, module: ts.ModuleKind.ESNext, allowJs: true };
    const seen = new Set<string>();
    const visit = (file: string): void => {
      if (seen.has(file)) return;
      seen.add(file);
      if (file.includes('/node_modules/') || !/\.[cm]?[jt]sx?$/.test(file)) return;
      for (const { fileName } of ts.preProcessFile(ts.sys.readFile(file) ?? '', true, true).importedFiles) {
        const resolved = ts.resolveModuleName(fileName, file, options, ts.sys).resolvedModule?.resolvedFileName;
        visit(resolved ?? `unresolved: ${fileName}`);
      }
    };
    visit(entry);
    return [...seen];
  }

  it('loads only pure modules of the page: no Solid, DOM views, styles or WebAssembly, so Node can load it', () => {
    const srcDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
    const modules = importedModules(join(srcDir, 'form/model/index.ts')).map((file) => relative(srcDir, file));
    expect(
      modules.filter(
        (file) => file.startsWith('..') || !/^(form|settings|generated)\/[\w/]+\.ts$/.test(file) || file.startsWith('unresolved'),
      ),
    ).toEqual([]);
    expect(modules).not.toContain('settings/currentSettings.ts');
    expect(modules).toContain('generated/coreTables.ts');
  });
});
