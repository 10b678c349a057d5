import { batch, createSignal, type Accessor, type Setter } from 'solid-js';
import type { Core } from './core';
import { tellOverLimit } from './overLimit';
import { freshCoreAnswers, type FreshCoreAnswers } from './startState';
import {
  predicateNames,
  type Changes,
  type FieldName,
  type FieldSchema,
  type ImportOutcome,
  type PredicateName,
  type Predicates,
  type Project,
  type ProjectOptions,
  type ProjectFinding,
  type ValueProblem,
  type RuleName,
  type SettingsFileType,
  type TextFieldName,
  type ViewValue,
  type WriteAnswer,
} from './types';

// The one shared record of the run as the page sees it: one signal per field, read through
// plain property access, so a view depends on exactly the fields it reads. The record, its
// history and the sketch live in the core; these signals are their views, refreshed in one
// batch from the answer of every call.

type Signal<T> = [Accessor<T>, Setter<T>];

let core: Core | undefined;
let schema: readonly FieldSchema[] = [];
const fieldSignals = new Map<FieldName, Signal<ViewValue>>();
const predicateSignals = new Map<PredicateName, Signal<boolean>>();
const [sketch, setSketch] = createSignal('');
const [undoable, setUndoable] = createSignal(false);
const [redoable, setRedoable] = createSignal(false);

const record = {} as Record<FieldName, ViewValue>;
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

function setPredicates(next: Predicates): void {
  for (const name of predicateNames) predicateSignals.get(name)?.[1](next[name]);
}

function setFields(values: Changes): void {
  for (const name of Object.keys(values) as FieldName[]) {
    const value = values[name];
    // Objects from an odd import are new every time, so they always notify.
    fieldSignals.get(name)?.[1](() => value);
  }
}

function apply(answer: WriteAnswer): void {
  batch(() => {
    setFields(answer.changed);
    if (answer.predicates) setPredicates(answer.predicates);
    if (answer.sketch !== undefined) setSketch(answer.sketch);
    setUndoable(answer.canUndo);
    setRedoable(answer.canRedo);
  });
}

// Connects the page to the core once, before the first render, and fills every view: from the
// answers the core gives now, or from those it gave when the page was built (startState.ts).
export function startSettings(connectedCore: Core, fresh: FreshCoreAnswers = freshCoreAnswers(connectedCore)): void {
  if (core) throw new Error('settings are already started');
  core = connectedCore;
  schema = Object.freeze(fresh.schema);
  for (const field of schema) {
    const signal = createSignal<ViewValue>(field.default);
    fieldSignals.set(field.name, signal);
    Object.defineProperty(record, field.name, { get: signal[0], enumerable: true });
  }
  Object.freeze(record);
  batch(() => {
    setFields(fresh.values);
    setPredicates(fresh.predicates);
    setSketch(fresh.sketch);
  });
}

// Has the core write its sketch once, unasked, so that its generator is compiled before the
// first change needs it (after a start from recorded answers, nothing has called it yet).
export function warmUpGenerator(): void {
  connected().generate();
}

// The shared record, always the same object; reading a field inside a view tracks it.
export function currentSettings(): Readonly<Record<FieldName, ViewValue>> {
  return record;
}

export function settingsPredicates(): Readonly<Predicates> {
  return predicates;
}

export function settingsSchema(): readonly FieldSchema[] {
  return schema;
}

export function settingsFileType(): SettingsFileType {
  return connected().settingsFile();
}

// Answers with the fields the rule changed, as the core reports them.
export function runRule(rule: RuleName, arg: ViewValue): readonly FieldName[] {
  const answer = connected().rule(rule, arg);
  apply(answer);
  return Object.keys(answer.changed) as FieldName[];
}

// The rule as a move through its choice (an arrow key in an option group): the moves of one
// run are one undo step. Answers with the fields this move changed and those the whole run has.
export function moveChoice(rule: RuleName, arg: ViewValue): { changed: readonly FieldName[]; run: readonly FieldName[] } {
  const answer = connected().move(rule, arg);
  apply(answer);
  return { changed: Object.keys(answer.changed) as FieldName[], run: answer.run };
}

// A free-text field (or sensorDirection) exactly as typed: one call into the core, which
// answers with the change and the new sketch. Answers whether the record took the text: one
// that would take it past the settings-file limit is refused, and the refusal is told.
export function writeText(field: TextFieldName, text: string): boolean {
  const answer = connected().writeText(field, text);
  apply(answer);
  if (answer.refused === undefined) return true;
  tellOverLimit(answer.refused);
  return false;
}

// Ends the open run of typing or of moves, so the next edit is a new undo step.
export function endRun(): void {
  apply(connected().endRun());
}

// Each returns whether a step was undone or redone: the core takes one whenever the last
// answer said it could (a step may change only members the form does not show).
export function undo(): boolean {
  const possible = undoable();
  apply(connected().undo());
  return possible;
}

export function redo(): boolean {
  const possible = redoable();
  apply(connected().redo());
  return possible;
}

export const canUndo: Accessor<boolean> = undoable;
export const canRedo: Accessor<boolean> = redoable;

export function importSettings(fileText: string): ImportOutcome {
  const outcome = connected().importText(fileText);
  apply(outcome);
  return outcome;
}

// Puts back a record that this run held before (the page reloaded): no undo step, and the
// history starts empty.
export function restoreSettings(fileText: string): ImportOutcome {
  const outcome = connected().restoreText(fileText);
  apply(outcome);
  return outcome;
}

export function exportSettings(): string {
  return connected().exportText();
}

// The sketch of the whole record, as the core gave it with the last change (the core
// generates it; this only reads it); tracks every change of it.
export const currentSketch: Accessor<string> = sketch;
// The boards and kinds a project can be written for, and the board the record points to.
export function projectOptions(): ProjectOptions {
  return connected().projectOptions();
}

// What keeps the record's project from building or working on the board.
export function projectFindings(board: string): ProjectFinding[] {
  return connected().projectFindings(board);
}

// The values of the record that the sketch writes as code and that would not compile there,
// by the core's one value check (the companion server's too). The prerendered page, built
// before any core is started, has none to tell.
export function valueProblems(): ValueProblem[] {
  return core ? core.valueProblems() : [];
}

// The project of the record as it stands, written by the core.
export function writeProject(board: string, kind: string, name: string): Project {
  return connected().project(board, kind, name);
}
