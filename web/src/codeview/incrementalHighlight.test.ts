import { beforeAll, describe, expect, it } from 'vitest';
import { loadCoreForTests } from '../settings/coreForTests.testutil';
import type { Core } from '../settings/core';
import { cppCutRules, cutPieces } from './cppCuts';
import { highlightCpp, highlightRun } from './highlight';
import { createIncrementalHighlighter } from './incrementalHighlight';
import { editedTexts, generatedSketches, headShapedText, madeUpText, numbers, pick, pieces } from './sketchTexts.testutil';

// Each step of an editing session goes through one incremental highlighter, so later steps
// meet the pieces that earlier ones left, and is compared with a fresh run over the whole text.
function differingSteps(sessions: readonly (readonly string[])[]): string[] {
  const highlight = createIncrementalHighlighter();
  const differing: string[] = [];
  for (const steps of sessions) {
    for (const text of steps) if (highlight(text) !== highlightCpp(text)) differing.push(text);
  }
  return differing;
}

// Edits as a user makes them: typing a piece character by character at one place, deleting a
// stretch, or pasting a piece (line feeds and all).
function editingSession(next: () => number, start: string, edits: number): string[] {
  const steps = [start];
  let text = start;
  for (let i = 0; i < edits; i++) {
    const at = Math.floor(next() * (text.length + 1));
    const kind = next();
    if (kind < 0.4) {
      for (const character of pick(next, pieces)) {
        text = text.slice(0, at) + character + text.slice(at);
        steps.push(text);
      }
    } else if (kind < 0.6) {
      text = text.slice(0, at) + text.slice(at + 1 + Math.floor(next() * 12));
      steps.push(text);
    } else {
      text = text.slice(0, at) + pick(next, pieces) + text.slice(at);
      steps.push(text);
    }
  }
  return steps;
}

// Made-up texts dense in line ends after what the cut rules look at: words, separators, angle
// brackets, hashes, backslashes and string openers.
const lineEndPieces = [
  '\n',
  ' \n',
  '*\n',
  '&\n',
  '<',
  '>',
  '#',
  'R"',
  '\\\n',
  'enum\n',
  'vector\n',
  'x\n',
  '(\n',
  ')\n',
  ';\n',
  '"',
  "'",
  '/*',
  '*/',
  '//c\n',
  '\n// a Foo\n',
  '\n#include <a>\n',
  '\n#define X Foo\n',
  '\n# if\n',
  '\n#pragma x /*\n',
  '\r',
  '\\ \n',
  '\\\t\r\n',
  '\u2028',
];

function lineEndTexts(next: () => number, count: number): string[] {
  return Array.from({ length: count }, () => {
    let text = '';
    const parts = 1 + Math.floor(next() * 20);
    for (let i = 0; i < parts; i++) {
      const kind = next();
      text += kind < 0.3 ? pick(next, lineEndPieces) : kind < 0.65 ? pick(next, pieces) : headShapedText(next);
    }
    return text;
  });
}

// Values typed into a field one character at a time through the core, as the page does it.
const typedValues = ['7', '12.5', 'A0', '"x', 'a<b', 'R"(', '/* c', '// d\\', 'f(', '#', 'int\n', "'q", 'x>y', '\\'];

function typingSessions(core: Core, records: readonly string[]): string[][] {
  const next = numbers(11);
  const textFields = core.schema().filter((field) => field.kind === 'text');
  const sessions: string[][] = [];
  for (const record of records) {
    expect(core.importText(record).status).toBe('imported');
    for (let i = 0; i < 4; i++) {
      const field = pick(next, textFields).name;
      const value = pick(next, typedValues) + pick(next, typedValues);
      const steps: string[] = [];
      for (let n = 1; n <= value.length; n++) {
        core.writeText(field, value.slice(0, n));
        steps.push(core.generate());
      }
      sessions.push(steps);
    }
  }
  return sessions;
}

describe('incremental highlighting', () => {
  let core: Core;
  let sketches: string[];

  beforeAll(async () => {
    core = await loadCoreForTests();
    sketches = generatedSketches(core, 250);
  }, 60_000);

  it('gives the markup of a whole run for every step of typing into the fields', () => {
    const records = Array.from({ length: 60 }, (_, i) => recordFor(core, i));
    const sessions = typingSessions(core, records);
    expect(sessions.flat().length).toBeGreaterThan(1000);
    expect(differingSteps(sessions).slice(0, 3)).toEqual([]);
  });

  it('gives the markup of a whole run for generated, edited and made-up texts', () => {
    const next = numbers(12);
    const sessions = [
      sketches,
      editedTexts(sketches),
      ...sketches.slice(0, 80).map((sketch) => editingSession(next, sketch, 12)),
      Array.from({ length: 3000 }, () => madeUpText(next, 30)),
      lineEndTexts(next, 20000),
    ];
    expect(differingSteps(sessions).slice(0, 3)).toEqual([]);
  }, 60_000);

  it('cuts a generated sketch into many pieces and runs the engine again only on changed ones', () => {
    const sketch = sketches.reduce((a, b) => (b.length > a.length ? b : a));
    expect(cutPieces(sketch).length).toBeGreaterThan(sketch.split('\n').length / 4);
    let runs = 0;
    const highlight = createIncrementalHighlighter(cppCutRules, (piece) => {
      runs++;
      return highlightRun(piece);
    });
    highlight(sketch);
    runs = 0;
    const at = sketch.indexOf(';');
    expect(highlight(`${sketch.slice(0, at)}9${sketch.slice(at)}`)).toBe(highlightCpp(`${sketch.slice(0, at)}9${sketch.slice(at)}`));
    expect(runs).toBe(1);
  });

  it('cuts after a comment line that ends in what a type word ends in, and not after one a carriage return ends early', () => {
    const lines = ['// BLDC motor instance BLDCMotor(polepairs, (R), (KV))', 'BLDCMotor motor = BLDCMotor(7);', ''];
    expect(cutPieces(lines.join('\n'))).toEqual([`${lines[0]}\n`, `${lines[1]}\n`]);
    expect(cutPieces('  // a int\rint\nf();')).toHaveLength(1);
    expect(cutPieces('x = 1; // note\nf();')).toHaveLength(1);
  });

  it('gives the markup of a whole run where a comment or directive line meets what may go on from it', () => {
    // After an open template container, after another line terminator, before a line
    // continuation, with a block comment or a string left open, or a directive word on the
    // next line.
    const texts = [
      'vector <\n// x> vector\n<int> v;',
      '// a\rint\nf() {\n}',
      '  // a Foo\nint\n// b)\nf() {\n}',
      '// a int\n\t// b decltype(auto)\n  \nx\n(1);',
      '// a Foo\\\nint x;',
      '#define X Foo\\\nint x;',
      '#define X /* a Foo\nb */ int\nf() {\n}',
      '#include "a\\\nb" Foo\nint x;',
      '#include <a>\rint\nf() {\n}',
      '#\ninclude <a> Foo\nint x;',
    ];
    for (const text of texts) expect(createIncrementalHighlighter()(text)).toBe(highlightCpp(text));
  });

  // Steps where what the last text left must not be taken over as it stands.
  it.each([
    ['a stretch that ended the last text, as the text goes on after it', ['void f() {\n}\nin', 'void f() {\n}\nint']],
    ['a stretch whose run ended with a mode open, as the text goes on', ['x;\n/* a', 'x;\n/* a */ int y;']],
    ['stretches after a raw string typed before them', ['int a;\nint b;\n', 'int a;\nR"(int b;\n', 'int a;\nR"(int b;\n)";']],
    ['a text that failed, then one that does not', ['int a;\n</ b;\nint c;', 'int a;\n< b;\nint c;']],
  ])('%s', (_name, steps) => {
    expect(differingSteps([steps])).toEqual([]);
  });

  it('gives the whole text escaped when any piece holds an illegal lexeme', () => {
    const highlight = createIncrementalHighlighter();
    const text = 'void setup() {\n}\n\na </ b;\n\nvoid loop() {\n}';
    expect(cutPieces(text).length).toBeGreaterThan(2);
    expect(highlight(text)).toBe(highlightCpp(text));
    expect(highlight(text)).not.toContain('<span');
  });
});

// Each rule with a text that it alone keeps whole where a cut would change the markup.
describe('cut rules', () => {
  const cases: ReadonlyArray<readonly [string, string]> = [
    ['line continuation', '// note \\\nBLDCMotor motor = BLDCMotor(7);'],
    ['line continuation', '// note \\ \r\nBLDCMotor motor = BLDCMotor(7);'],
    ['separator after a type word or name', 'void\nsetup() {\n}'],
    ['open template arguments', 'Foo<a;\n> f() {\n}'],
    ['open template arguments', 'a<T<\n>(1);'],
    ['directive after a hash', '#\ninclude <SimpleFOC.h>'],
    ['raw string anywhere', 'R";\n(q);\n";'],
  ];

  it('has a case for every rule', () => {
    expect(new Set(cases.map(([name]) => name))).toEqual(new Set(cppCutRules.map((rule) => rule.name)));
  });

  it.each(cases)('%s: kept, the markup is that of a whole run; left out, it is not', (name, text) => {
    expect(createIncrementalHighlighter()(text)).toBe(highlightCpp(text));
    const without = createIncrementalHighlighter(cppCutRules.filter((rule) => rule.name !== name));
    expect(without(text)).not.toBe(highlightCpp(text));
  });
});

// The record behind the i-th generated sketch is not kept, so each typing session starts
// from a record of its own: a few choices that make long sketches.
function recordFor(core: Core, i: number): string {
  const motors = ['bldc', 'stepper', 'hybrid'];
  const sensors = ['encoder', 'halleffect', 'spi', 'i2c', 'analog', 'pwm', 'nones'];
  return JSON.stringify({
    motorType: motors[i % motors.length],
    driverBoard: 'other',
    sensorType: sensors[i % sensors.length],
    polePairs: '7',
    commander: i % 2 === 0,
    monitoring: i % 3 === 0,
    ...Object.fromEntries(
      core
        .schema()
        .filter((f) => f.kind === 'text')
        .slice(0, i % 40)
        .map((f) => [f.name, String(i)]),
    ),
  });
}
