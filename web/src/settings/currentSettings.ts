import { batch, createSignal, type Accessor, type Setter } from 'solid-js';
import type { Core } from './core';
import {
  predicateNames,
  type Changes,
  type FieldSchema,
  type ImportOutcome,
  type PredicateName,
  type Predicates,
  type RuleName,
  type SettingsFileType,
  type ViewValue,
} from './types';

// The one shared record of the run as the page sees it: one signal per field, read through
// plain property access, so a view depends on exactly the fields it reads. The record itself
// lives in the core; these signals are its views, refreshed in one batch after every call.

type Signal<T> = [Accessor<T>, Setter<T>];

let core: Core | undefined;
let schema: readonly FieldSchema[] = [];
const fieldSignals = new Map<string, Signal<ViewValue>>();
const predicateSignals = new Map<PredicateName, Signal<boolean>>();
const textFields = new Set<string>();
const [revision, setRevision] = createSignal(0);

const record: Record<string, ViewValue> = {};
const predicates = {} as Predicates;

for (const name of predicateNames) {
  const signal = createSignal(false);
  predicateSignals.set(name, signal);
  Object.defineProperty(predicates, name, { get: signal[0], enumerable: true });
}
Object.freeze(predicates);

function connected(): Core {
  if (!core) throw new Error('settings are not started: call startSettings with the core first');
  return core;
}

function apply(changes: Changes): void {
  const names = Object.keys(changes);
  if (names.length === 0) return;
  // The predicates test choice fields only (the motor, sensor and current sensing types), so a
  // change of text fields alone, as on every keystroke, leaves them as they were.
  const next = names.every((name) => textFields.has(name)) ? undefined : connected().predicates();
  batch(() => {
    for (const name of names) {
      const signal = fieldSignals.get(name);
      // Objects from an odd import are new every time, so they always notify.
      if (signal) signal[1](() => changes[name] as ViewValue);
    }
    if (next) for (const name of predicateNames) predicateSignals.get(name)?.[1](next[name]);
    setRevision((r) => r + 1);
  });
}

// Connects the page to the core once, before the first render, and fills every view.
export function startSettings(connectedCore: Core): void {
  if (core) throw new Error('settings are already started');
  core = connectedCore;
  schema = Object.freeze(connectedCore.schema());
  for (const field of schema) {
    const signal = createSignal<ViewValue>(field.default);
    fieldSignals.set(field.name, signal);
    Object.defineProperty(record, field.name, { get: signal[0], enumerable: true });
    if (field.kind === 'text') textFields.add(field.name);
  }
  Object.freeze(record);
  apply(connectedCore.values());
}

// The shared record, always the same object; reading a field inside a view tracks it.
export function currentSettings(): Readonly<Record<string, ViewValue>> {
  return record;
}

export function settingsPredicates(): Readonly<Predicates> {
  return predicates;
}

export function settingsSchema(): readonly FieldSchema[] {
  return schema;
}

export function runRule(rule: RuleName, arg: ViewValue): void {
  apply(connected().rule(rule, arg));
}

// A free-text field (or sensorDirection) exactly as typed.
export function writeText(field: string, text: string): void {
  apply(connected().writeText(field, text));
}

export function importSettings(fileText: string): ImportOutcome {
  const outcome = connected().importText(fileText);
  apply(outcome.changed);
  return outcome;
}

export function settingsFileType(): SettingsFileType {
  return connected().settingsFile();
}

export function exportSettings(): string {
  return connected().exportText();
}

// The sketch of the whole record; tracks every change of it.
export function generateSketch(): string {
  revision();
  return connected().generate();
}
