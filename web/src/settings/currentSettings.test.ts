import { beforeAll, describe, expect, it } from 'vitest';
import { createComputed, createRoot } from 'solid-js';
import { loadCoreForTests } from './coreForTests.testutil';
import type { Core } from './core';
import type { RuleName, ViewValue } from './types';
import {
  currentSettings,
  exportSettings,
  generateSketch,
  importSettings,
  runRule,
  settingsPredicates,
  settingsSchema,
  startSettings,
  writeText,
} from './currentSettings';

let core: Core;

beforeAll(async () => {
  core = await loadCoreForTests();
  startSettings(core);
});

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
    const sketches = watch(() => generateSketch());
    writeText('polePairs', '11');
    runRule('selectDriverType', null);
    sketches.stop();
    expect(sketches.seen).toHaveLength(2);
    expect(sketches.seen[1]).toContain('BLDCMotor motor = BLDCMotor(11);');
  });

  it('shows the predicates the core reports after a write of any text field, whatever the choices', () => {
    const textFields = settingsSchema()
      .filter((f) => f.kind === 'text')
      .map((f) => f.name);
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
