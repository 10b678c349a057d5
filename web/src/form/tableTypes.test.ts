import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';

// The section tables are typed by the core's names: a misspelt field, rule, predicate or
// option in a table, or an item kind without a block to draw it, fails the type check. Each
// case edits one source file in memory and type-checks the file that must then fail.

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const source = (path: string) => join(webDir, 'src', path);

function compilerOptions(): ts.CompilerOptions {
  const configFile = join(webDir, 'tsconfig.json');
  const config = ts.readConfigFile(configFile, ts.sys.readFile);
  return ts.parseJsonConfigFileContent(config.config, ts.sys, webDir).options;
}

const options = compilerOptions();
let previous: ts.Program | undefined;

// The type errors of `checked` after replacing `from` by `to` in `edited`.
function errorsAfterEdit(edited: string, from: string, to: string, checked: string): string[] {
  const original = readFileSync(source(edited), 'utf8');
  if (!original.includes(from)) throw new Error(`${edited} no longer holds ${from}`);
  const text = original.replace(from, to);
  const host = ts.createCompilerHost(options);
  const readFile = host.readFile.bind(host);
  host.readFile = (path) => (resolve(path) === source(edited) ? text : readFile(path));
  const getSourceFile = host.getSourceFile.bind(host);
  host.getSourceFile = (path, language, onError) =>
    resolve(path) === source(edited) ? ts.createSourceFile(path, text, language) : getSourceFile(path, language, onError);
  // The last program is reused for every file that did not change, so a case takes a moment.
  const program = ts.createProgram({ rootNames: [source(checked)], options, host, ...(previous ? { oldProgram: previous } : {}) });
  previous = program;
  const file = program.getSourceFile(source(checked));
  return ts.getPreEmitDiagnostics(program, file).map((d) => ts.flattenDiagnosticMessageText(d.messageText, '\n'));
}

describe('typed section tables', () => {
  // prettier-ignore
  it.each([
    ['a renamed field', 'form/sections/driver.ts', "'pwmA')", "'pwmAA')", /"pwmAA"/],
    ['a misspelt rule', 'form/sections/driver.ts', "rule: 'selectDriverType'", "rule: 'selectDriverTyp'", /"selectDriverTyp"/],
    ['a check-box rule on an option group', 'form/sections/driver.ts', "rule: 'selectDriverType'", "rule: 'setCommander'", /"setCommander"/],
    ['an option the field does not take', 'form/sections/driver.ts', "{ id: '4pwm'", "{ id: '4pwn'", /"4pwn"/],
    ['a board the condition cannot meet', 'form/sections/driver.ts', "fieldIs('driverBoard', 'l298n')", "fieldIs('driverBoard', 'l298')", /"l298"/],
    ['a misspelt predicate', 'form/sections/driver.ts', "is('isStepper')", "is('isStepperr')", /"isStepperr"/],
    ['a text field bound to a choice field', 'form/sections/motor.ts', "'polePairs')", "'motorType')", /"motorType"/],
    ['a check box bound to a text field', 'form/sections/monitoring.ts', "field: 'commander'", "field: 'monitorVariables'", /"monitorVariables"/],
  ])('%s fails the type check', (_name, file, from, to, error) => {
    const errors = errorsAfterEdit(file, from, to, file);
    expect(errors.some((message) => error.test(message)), errors.join('\n')).toBe(true);
  }, 60_000);

  it.each(['form/blocks/FormItemView.tsx', 'form/model/controls.ts'])(
    'fails in %s when an item kind is new to it',
    (checked) => {
      const errors = errorsAfterEdit('form/formSpec.ts', '| GroupSpec;', "| GroupSpec | { kind: 'slider' };", checked);
      expect(
        errors.some((message) => /slider/.test(message)),
        errors.join('\n'),
      ).toBe(true);
    },
    60_000,
  );

  it('passes the tables as they are', () => {
    expect(errorsAfterEdit('form/sections/driver.ts', "'pwmA')", "'pwmA')", 'form/sections/driver.ts')).toEqual([]);
  }, 60_000);
});
