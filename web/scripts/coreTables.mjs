// Writes src/generated/coreTables.ts from the core's X-macro tables, so the page's names of
// fields, rules, predicates and options are types checked by tsc against the one list the
// core compiles. The output is rewritten only when it changes (no needless rebuilds) and is
// not kept in git: every build, type check and test run writes it first.
//
//   node scripts/coreTables.mjs
import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const coreTablesDir = resolve(webDir, '../core/include/motoquill');
export const coreTablesFile = join(webDir, 'src/generated/coreTables.ts');

// The macro calls of one table, each as its list of arguments; a call may span lines. Any
// other text than calls, comments and blanks is an error, so a changed table format cannot
// be half read.
export function macroRows(text, macro, file) {
  const code = text.replace(/\/\/.*$/gm, (comment) => ' '.repeat(comment.length));
  const rows = [];
  let at = 0;
  for (const call of code.matchAll(new RegExp(`${macro}\\(([^)]*)\\)`, 'g'))) {
    stray(code, at, call.index, macro, file);
    rows.push(call[1].split(',').map((arg) => arg.trim()));
    at = call.index + call[0].length;
  }
  stray(code, at, code.length, macro, file);
  return rows;
}

function stray(code, from, to, macro, file) {
  const offset = code.slice(from, to).search(/\S/);
  if (offset < 0) return;
  const line = code.slice(0, from + offset).split('\n').length;
  const text = code
    .slice(from + offset)
    .split('\n')[0]
    .trim();
  throw new Error(`${file}:${line}: expected ${macro}(...), got: ${text}`);
}

const identifier = (text, where) => {
  if (!/^[A-Za-z_]\w*$/.test(text)) throw new Error(`${where}: ${text} is no identifier`);
  return text;
};

const quoted = (text, where) => {
  const m = /^"([^"\\]*)"$/.exec(text);
  if (!m) throw new Error(`${where}: ${text} is no plain string literal`);
  return m[1];
};

const kindOf = (kinds, name, where) => {
  const kind = kinds[name];
  if (!kind) throw new Error(`${where}: unknown kind ${name}`);
  return kind;
};

// The argument kinds of rules, among the field kinds.
const ruleArgumentKinds = ['Choice', 'Boolean'];

// Reads the five tables of the core; `read(name)` gives a table's text.
export function readCoreTables(read) {
  // The kinds of field by their C++ names, with the names the core's schema gives them.
  const fieldKindRows = macroRows(read('field_kinds.inc'), 'MQ_FIELD_KIND', 'field_kinds.inc').map(([kind, name], i) => {
    const where = `field_kinds.inc row ${i + 1}`;
    return [identifier(kind, where), quoted(name, where)];
  });
  const fieldKinds = Object.fromEntries(fieldKindRows);
  const ruleKinds = Object.fromEntries(fieldKindRows.filter(([kind]) => ruleArgumentKinds.includes(kind)));
  const fields = macroRows(read('fields.inc'), 'MQ_FIELD', 'fields.inc').map(([name, kind], i) => {
    const where = `fields.inc row ${i + 1}`;
    return { name: identifier(name, where), kind: kindOf(fieldKinds, kind, where) };
  });
  const rules = macroRows(read('rules.inc'), 'MQ_RULE', 'rules.inc').map(([name, kind], i) => {
    const where = `rules.inc row ${i + 1}`;
    return { name: identifier(name, where), kind: kindOf(ruleKinds, kind, where) };
  });
  const predicates = macroRows(read('predicates.inc'), 'MQ_PREDICATE', 'predicates.inc').map(([name], i) =>
    identifier(name, `predicates.inc row ${i + 1}`),
  );
  const options = macroRows(read('options.inc'), 'MQ_OPTIONS', 'options.inc').map(([field, ...ids], i) => {
    const where = `options.inc row ${i + 1}`;
    return { field: identifier(field, where), ids: ids.map((id) => quoted(id, where)) };
  });

  const choiceFields = fields.filter((f) => f.kind === 'choice' || f.kind === 'choice-or-null').map((f) => f.name);
  const listed = options.map((o) => o.field);
  if (listed.join() !== choiceFields.join()) {
    throw new Error(`options.inc lists ${listed.join(', ')}; the choice fields in order are ${choiceFields.join(', ')}`);
  }
  return { kinds: fieldKindRows.map(([, name]) => name), fields, rules, predicates, options };
}

const literal = (value) => `'${value}'`;

export function coreTablesSource({ kinds, fields, rules, predicates, options }) {
  return [
    '// Written by scripts/coreTables.mjs from core/include/motoquill/*.inc; do not edit.',
    '',
    '// The kinds of field, as the core names them.',
    `export const fieldKindNames = [${kinds.map(literal).join(', ')}] as const;`,
    '',
    '// Every Settings field in declared order, with its kind.',
    'export const fieldKinds = {',
    ...fields.map((f) => `  ${f.name}: ${literal(f.kind)},`),
    '} as const;',
    '',
    '// Every selection rule, with the kind of argument it takes.',
    'export const ruleKinds = {',
    ...rules.map((r) => `  ${r.name}: ${literal(r.kind)},`),
    '} as const;',
    '',
    `export const predicateNames = [${predicates.map(literal).join(', ')}] as const;`,
    '',
    '// The option identifiers of each choice field, in the order the form offers them.',
    'export const choiceOptions = {',
    ...options.map((o) => `  ${o.field}: [${o.ids.map(literal).join(', ')}],`),
    '} as const;',
    '',
  ].join('\n');
}

export function writeCoreTables({ tablesDir = coreTablesDir, outFile = coreTablesFile } = {}) {
  const source = coreTablesSource(readCoreTables((name) => readFileSync(join(tablesDir, name), 'utf8')));
  if (existsSync(outFile) && readFileSync(outFile, 'utf8') === source) return false;
  mkdirSync(dirname(outFile), { recursive: true });
  writeFileSync(outFile, source);
  return true;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) writeCoreTables();
