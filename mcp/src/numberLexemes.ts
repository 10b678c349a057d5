// The text of each number among the members of params.arguments in one JSON-RPC line, which
// JSON.parse has already accepted: a scan that skips every other value without building it.
// Duplicate names keep their last value, as JSON.parse does.

const isSpace = (c: number): boolean => c === 0x20 || c === 0x09 || c === 0x0a || c === 0x0d;

function skipSpace(text: string, at: number): number {
  while (at < text.length && isSpace(text.charCodeAt(at))) at += 1;
  return at;
}

// The index after the string that opens at `at`.
function stringEnd(text: string, at: number): number {
  for (let i = at + 1; ;) {
    const quote = text.indexOf('"', i);
    if (quote < 0) return text.length;
    let backslashes = 0;
    while (text[quote - 1 - backslashes] === '\\') backslashes += 1;
    if (backslashes % 2 === 0) return quote + 1;
    i = quote + 1;
  }
}

// The index after the value that starts at `at`.
function valueEnd(text: string, at: number): number {
  const first = text[at];
  if (first === '"') return stringEnd(text, at);
  if (first === '{' || first === '[') {
    let depth = 0;
    for (let i = at; i < text.length;) {
      const c = text[i];
      if (c === '"') {
        i = stringEnd(text, i);
        continue;
      }
      if (c === '{' || c === '[') depth += 1;
      else if (c === '}' || c === ']') {
        depth -= 1;
        if (depth === 0) return i + 1;
      }
      i += 1;
    }
    return text.length;
  }
  let i = at;
  while (i < text.length && !',}] \t\n\r'.includes(text[i]!)) i += 1;
  return i;
}

// The members of the object that opens at `at`: name, and where its value starts and ends.
function members(text: string, at: number): Map<string, [number, number]> {
  const found = new Map<string, [number, number]>();
  let i = skipSpace(text, at + 1);
  while (text[i] === '"') {
    const nameEnd = stringEnd(text, i);
    const name = JSON.parse(text.slice(i, nameEnd)) as string;
    const start = skipSpace(text, skipSpace(text, nameEnd) + 1); // past the colon
    const end = valueEnd(text, start);
    found.delete(name);
    found.set(name, [start, end]);
    i = skipSpace(text, end);
    if (text[i] === ',') i = skipSpace(text, i + 1);
  }
  return found;
}

// Where the value of a member of the top-level object starts, in a text that may be cut short
// (then only members that start before the cut are seen).
export function topLevelMemberValue(text: string, name: string): number | undefined {
  const top = skipSpace(text, 0);
  if (text[top] !== '{') return undefined;
  try {
    return members(text, top).get(name)?.[0];
  } catch {
    return undefined; // a member's name cut short
  }
}

function objectMember(text: string, object: number, name: string): number | undefined {
  const at = members(text, object).get(name)?.[0];
  return at !== undefined && text[at] === '{' ? at : undefined;
}

export function argumentNumberLexemes(line: string): Map<string, string> {
  const lexemes = new Map<string, string>();
  const top = skipSpace(line, 0);
  if (line[top] !== '{') return lexemes;
  const params = objectMember(line, top, 'params');
  const args = params === undefined ? undefined : objectMember(line, params, 'arguments');
  if (args === undefined) return lexemes;
  for (const [name, [start, end]] of members(line, args)) {
    const c = line.charCodeAt(start);
    if (c === 0x2d || (c >= 0x30 && c <= 0x39)) lexemes.set(name, line.slice(start, end));
  }
  return lexemes;
}
