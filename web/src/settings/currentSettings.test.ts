import { beforeAll, describe, expect, it } from 'vitest';
import { createComputed, createRoot } from 'solid-js';
import { loadCoreModuleForTests } from './coreForTests.testutil';
import { Core } from './core';
import { overLimitRefusal } from './overLimit';
import type { CoreModule } from './coreModule';
import { fieldKinds, type RuleName, type TextFieldName, type ViewValue } from './types';
import {
  canRedo,
  canUndo,
  currentSettings,
  endRun,
  exportSettings,
  currentSketch,
  importSettings,
  redo,
  restoreSettings,
  runRule,
  settingsFileType,
  settingsPredicates,
  settingsSchema,
  startSettings,
  undo,
  writeText,
} from './currentSettings';

let core: Core;
// Every call the bridge makes into the WebAssembly module, by name.
const calls: string[] = [];

beforeAll(async () => {
  const module = await loadCoreModuleForTests();
  const counting = new Proxy(module, {
    get(target, name, receiver) {
      const value: unknown = Reflect.get(target, name, receiver);
      if (typeof name !== 'string' || !name.startsWith('_mq_') || typeof value !== 'function') return value;
      return (...args: unknown[]) => {
        calls.push(name);
        return (value as (...a: unknown[]) => unknown).apply(target, args);
      };
    },
  }) as CoreModule;
  core = new Core(counting);
  startSettings(core);
});

const minimalFile = (members: Record<string, unknown> = {}): string =>
  JSON.stringify({ motorType: 'bldc', driverBoard: 'other', sensorType: null, ...members });

// Records every state a view sees of the given fields, starting with the current one.
function watch(read: () => unknown): { seen: unknown[]; stop: () => void } {
  const seen: unknown[] = [];
  const stop = createRoot((dispose) => {
    createComputed(() => seen.push(read()));
    return dispose;
  });
  return { seen, stop };
}

describe('currentSettings', () => {
  it('is one record with every field of the schema, at its defaults after start', () => {
    const record = currentSettings();
    expect(currentSettings()).toBe(record);
    expect(Object.keys(record)).toEqual(settingsSchema().map((f) => f.name));
    expect(Object.keys(record)).toHaveLength(119);
    expect([record.motorType, record.driverBoard, record.polePairs, record.skipAlign]).toEqual([null, 'other', '', false]);
  });

  it("gives each field the kind that the page's tables, written from the core's, give it", () => {
    expect(settingsSchema().map((f) => [f.name, f.kind])).toEqual(Object.entries(fieldKinds));
  });

  it('refreshes a cascade in one batch: a view never sees it half applied', () => {
    runRule('selectMotorType', 'bldc');
    writeText('polePairs', '7');
    const view = watch(() => [currentSettings().motorType, currentSettings().polePairs, settingsPredicates().isBldc]);
    runRule('selectMotorType', null);
    view.stop();
    expect(view.seen).toEqual([
      ['bldc', '7', true],
      [null, '', false],
    ]);
  });

  it('stores text exactly as typed and leaves views of other fields alone', () => {
    const other = watch(() => currentSettings().kvRating);
    writeText('polePairs', '  7 ');
    other.stop();
    expect(currentSettings().polePairs).toBe('  7 ');
    expect(other.seen).toEqual(['']);
  });

  it('regenerates the sketch after a write and not after a call that changes nothing', () => {
    runRule('selectMotorType', 'bldc');
    const sketches = watch(() => currentSketch());
    writeText('polePairs', '11');
    runRule('selectDriverType', null);
    sketches.stop();
    expect(sketches.seen).toHaveLength(2);
    expect(sketches.seen[1]).toContain('BLDCMotor motor = BLDCMotor(11);');
  });

  it('shows the predicates the core reports after a write of any text field, whatever the choices', () => {
    const textFields = settingsSchema()
      .filter((f) => f.kind === 'text')
      .map((f) => f.name as TextFieldName);
    const choiceStates: (readonly [RuleName, ViewValue])[][] = [
      [
        ['selectMotorType', 'bldc'],
        ['selectSensorType', 'encoder'],
        ['selectCurrentSenseType', 'inline'],
      ],
      [
        ['selectMotorType', 'stepper'],
        ['selectSensorType', 'nones'],
      ],
      [
        ['selectMotorType', 'hybrid'],
        ['selectCurrentBoard', 'simplefocshield'],
      ],
      [['selectMotorType', null]],
    ];
    for (const rules of choiceStates) {
      for (const [rule, arg] of rules) runRule(rule, arg);
      for (const field of textFields) {
        for (const text of ['7', 'bldc', 'nones', '']) {
          writeText(field, text);
          expect({ field, text, predicates: { ...settingsPredicates() } }).toEqual({ field, text, predicates: core.predicates() });
        }
      }
    }
  });

  it('imports into the same record and reports the outcome', () => {
    const record = currentSettings();
    const outcome = importSettings(JSON.stringify({ motorType: 'stepper', polePairs: '50', driverBoard: 'l298n', sensorType: { odd: 1 } }));
    expect(outcome.status).toBe('imported');
    expect(currentSettings()).toBe(record);
    expect([record.motorType, record.polePairs, settingsPredicates().isStepper]).toEqual(['stepper', '50', true]);
    expect(record.sensorType).toEqual({ odd: 1 });
    expect(settingsPredicates().hasSensor).toBe(true);
    expect(importSettings('{not json').status).toBe('not-json');
    expect(JSON.parse(exportSettings()).polePairs).toBe('50');
  });
});

describe('undo and redo', () => {
  it('undoes a reset by the motor type: every field and the sketch come back; redo resets again', () => {
    importSettings(minimalFile({ polePairs: '7', pwmDriverType: '3pwm', pwmA: '9', commander: true, kvRating: '100' }));
    const before = exportSettings();
    const sketchBefore = currentSketch();
    expect(sketchBefore).toContain('BLDCMotor motor = BLDCMotor(7, NOT_SET, 100);');
    const views = watch(() => [currentSettings().polePairs, canUndo(), canRedo()]);

    runRule('selectMotorType', 'bldc');
    expect(currentSettings().polePairs).toBe('');
    expect(undo()).toBe(true);
    expect(exportSettings()).toBe(before);
    expect(currentSketch()).toBe(sketchBefore);
    expect([currentSettings().pwmA, currentSettings().commander, settingsPredicates().isBldc]).toEqual(['9', true, true]);

    expect(redo()).toBe(true);
    expect(currentSettings().polePairs).toBe('');
    expect(currentSketch()).toContain('BLDCMotor motor = BLDCMotor();');
    views.stop();
    expect(views.seen).toEqual([
      ['7', true, false],
      ['', true, false],
      ['7', true, true],
      ['', true, false],
    ]);
  });

  it('undoes a run of typing in one field as one step, ended by another field or by endRun', () => {
    runRule('selectMotorType', 'stepper');
    for (const text of ['5', '50', '500']) writeText('polePairs', text);
    endRun();
    for (const text of ['1', '12']) writeText('polePairs', text);
    writeText('kvRating', '3');

    expect(undo()).toBe(true);
    expect([currentSettings().polePairs, currentSettings().kvRating]).toEqual(['12', '']);
    expect(undo()).toBe(true);
    expect(currentSettings().polePairs).toBe('500');
    expect(undo()).toBe(true);
    expect(currentSettings().polePairs).toBe('');
    expect(currentSettings().motorType).toBe('stepper');
  });

  it('counts a step that changed only members the form does not show', () => {
    restoreSettings(minimalFile());
    importSettings(minimalFile({ note: 'kept for later' }));
    expect(undo()).toBe(true);
    expect(JSON.parse(exportSettings())).not.toHaveProperty('note');
    expect(redo()).toBe(true);
    expect(JSON.parse(exportSettings()).note).toBe('kept for later');
  });

  it('says false and changes nothing when there is no step', () => {
    restoreSettings(minimalFile());
    expect([canUndo(), canRedo()]).toEqual([false, false]);
    const before = exportSettings();
    expect(undo()).toBe(false);
    expect(redo()).toBe(false);
    expect(exportSettings()).toBe(before);
  });

  it('restores a record without an undo step and with an empty history', () => {
    runRule('selectMotorType', 'hybrid');
    undo();
    expect(canRedo()).toBe(true);
    const outcome = restoreSettings(minimalFile({ polePairs: '11' }));
    expect(outcome.status).toBe('imported');
    expect(currentSettings().polePairs).toBe('11');
    expect(currentSketch()).toContain('BLDCMotor motor = BLDCMotor(11);');
    expect([canUndo(), canRedo()]).toEqual([false, false]);
  });
});

describe('the boundary to the core', () => {
  it('makes one call into the core for a keystroke, and the code panel reads the sketch without another', () => {
    runRule('selectMotorType', 'bldc');
    const sketches = watch(() => currentSketch());
    calls.length = 0;
    writeText('polePairs', '14');
    expect(calls).toEqual(['_mq_write_text']);
    sketches.stop();
    expect(sketches.seen.at(-1)).toContain('BLDCMotor motor = BLDCMotor(14);');
  });

  it('passes every string whole with its length, in both directions', () => {
    runRule('selectMotorType', 'bldc');
    const cases: { typed: string; stored: string }[] = [
      { typed: 'a\u0000b', stored: 'a\u0000b' },
      { typed: '\ud800x', stored: '\ufffdx' },
      { typed: 'x\udc00', stored: 'x\ufffd' },
      { typed: '\ud83d\ude00', stored: '\ud83d\ude00' },
      { typed: '\ufeff6', stored: '\ufeff6' },
      { typed: 'Größe 電機', stored: 'Größe 電機' },
      { typed: 'say "hi" \\ \n\t\u001f\u2028', stored: 'say "hi" \\ \n\t\u001f\u2028' },
    ];
    for (const { typed, stored } of cases) {
      writeText('voltageLimit', typed);
      expect(currentSettings().voltageLimit).toBe(stored);
      expect(currentSketch()).toContain(`    motor.voltage_limit = ${stored};`);
      expect(JSON.parse(exportSettings()).voltageLimit).toBe(stored);
    }
  });

  it('imports a value holding U+0000 whole, and refuses a raw NUL byte inside or after the JSON text', () => {
    const withNul = minimalFile({ voltageLimit: '24; /*\u0000*/' });
    expect(importSettings(withNul).status).toBe('imported');
    expect(currentSketch()).toContain('    motor.voltage_limit = 24; /*\u0000*/;');
    const before = exportSettings();
    for (const text of [
      `${minimalFile()}\u0000garbage`,
      `${minimalFile()}\u0000`,
      minimalFile({ polePairs: 'a' }).replace('a', 'a\u0000'),
    ]) {
      expect(importSettings(text).status).toBe('not-json');
    }
    expect(exportSettings()).toBe(before);
  });

  it('refuses a typed value longer than a field keeps: nothing changes, and the refusal is told with its message', () => {
    runRule('selectMotorType', 'bldc');
    writeText('polePairs', '7');
    const before = exportSettings();
    const told: string[] = [];
    createRoot(() => createComputed(() => told.push(overLimitRefusal() ?? 'none')));
    const longest = 'x'.repeat(524288);
    expect(writeText('pwmA', `${longest}x`)).toBe(false);
    expect(exportSettings()).toBe(before);
    expect(writeText('pwmA', longest)).toBe(true);
    expect(currentSettings().pwmA).toBe(longest);
    expect(told).toEqual(['none', 'Not kept: settings are limited to 4 MiB, and a field to 524288 characters.']);
  });

  it('refuses a text above the file limit unread, with its message, and leaves the record alone', () => {
    const { maxBytes, tooLargeMessage, fileName, mediaType } = settingsFileType();
    expect([fileName, mediaType, maxBytes]).toEqual(['simplefoc-config.json', 'application/json', 4 * 1024 * 1024]);
    const before = exportSettings();
    const padding = (bytes: number): string => minimalFile({ note: 'x'.repeat(bytes - minimalFile({ note: '' }).length) });
    // Fewer UTF-16 code units than the limit, more UTF-8 bytes.
    const wide = minimalFile({ note: 'é'.repeat(maxBytes / 2) });
    for (const text of [padding(maxBytes + 1), 'x'.repeat(maxBytes * 2), wide]) {
      const outcome = importSettings(text);
      expect(outcome.status).toBe('too-large');
      // The file's size is checked before it is read; a text that gets here is judged as text.
      expect(outcome.message).toBe('Could not import file: its text, read as UTF-8, is larger than the 4 MiB limit.');
      expect(tooLargeMessage).toBe('Could not import file: it is larger than the 4 MiB limit.');
    }
    expect(exportSettings()).toBe(before);
    // A text at the limit is read (blanks first, which the reader passes quickly).
    expect(importSettings(' '.repeat(maxBytes - minimalFile().length) + minimalFile()).status).toBe('imported');
    // It moves megabytes through the boundary, which a loaded machine may take a while to do.
  }, 30_000);

  it('names the members an import requires: a file without any one of them is refused', () => {
    const { requiredMembers } = settingsFileType();
    expect(requiredMembers).toEqual(['motorType', 'driverBoard', 'sensorType']);
    const before = exportSettings();
    for (const name of requiredMembers) {
      const members = JSON.parse(minimalFile({ polePairs: '3' })) as Record<string, unknown>;
      delete members[name];
      expect(importSettings(JSON.stringify(members)).status, name).toBe('unrecognized');
    }
    expect(exportSettings()).toBe(before);
    expect(importSettings(minimalFile({ polePairs: '3' })).status).toBe('imported');
  });
});
