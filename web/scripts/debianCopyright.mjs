// Reads Debian's machine-readable copyright files (/usr/share/doc/PACKAGE/copyright): the
// copyright holders and licence of a group of files, the texts of the licences named, and a
// package's declared licences. The one parser of these files: the page's notices import it,
// the desktop host's notices tool runs it (`node debianCopyright.mjs PACKAGE...`).
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const commonLicences = '/usr/share/common-licenses';

function paragraphs(text) {
  return text.split(/\n[ \t]*\n/).filter((p) => p.trim());
}

// A field's first line and its continuation lines ("." stands for an empty line).
function field(paragraph, name) {
  const lines = paragraph.split('\n');
  const start = lines.findIndex((line) => line.toLowerCase().startsWith(`${name.toLowerCase()}:`));
  if (start < 0) return undefined;
  const first = lines[start].slice(name.length + 1).trim();
  const rest = [];
  for (const line of lines.slice(start + 1)) {
    if (!/^[ \t]/.test(line)) break;
    const body = line.replace(/^[ \t]/, '');
    rest.push(body.trim() === '.' ? '' : body);
  }
  return { first, rest: rest.join('\n') };
}

export function debianVersion(debianPackage) {
  return execFileSync('dpkg-query', ['-W', '-f', '${Version}', debianPackage], { encoding: 'utf8' }).trim();
}

// The licence names of a Files paragraph's licence, as a package declares them: "A and B",
// "A or B" and "A, B" name two; "A with B exception" is one.
function declaredNames(expression) {
  return expression
    .split(/\s+(?:and|or)\s+|,\s*/)
    .map((name) => name.trim())
    .filter((name) => name && !name.toLowerCase().startsWith('with '));
}

export function readCopyright(debianPackage, docDir = '/usr/share/doc') {
  const path = `${docDir}/${debianPackage}/copyright`;
  if (!existsSync(path)) throw new Error(`notices: ${path} is missing; is the Debian package ${debianPackage} installed?`);
  const text = readFileSync(path, 'utf8');
  const all = paragraphs(text);
  const machineReadable = Boolean(all[0]?.startsWith('Format:'));
  if (!machineReadable) {
    const refuse = () => {
      throw new Error(`notices: ${path} is not machine-readable`);
    };
    return { files: refuse, summary: () => ({ machineReadable, text }) };
  }

  // Stand-alone licence paragraphs: the text itself, or a reference to the system's copy.
  const standAlone = new Map();
  for (const p of all) {
    if (field(p, 'Files')) continue;
    const licence = field(p, 'License');
    if (!licence) continue;
    const reference = field(p, 'Reference')?.first;
    standAlone.set(
      licence.first,
      licence.rest.trim() || (reference && existsSync(reference) ? readFileSync(reference, 'utf8').trim() : ''),
    );
  }

  const licenceText = (name) => {
    const given = standAlone.get(name);
    if (given) return given;
    const common = `${commonLicences}/${name.replace(/\+$/, '')}`;
    if (existsSync(common)) return readFileSync(common, 'utf8').trim();
    throw new Error(`notices: no text for the licence ${name} in ${path}`);
  };

  return {
    // The paragraph whose Files field is exactly `files` ("*", "system/lib/libcxx/*", ...).
    files(files) {
      const paragraph = all.find((p) => field(p, 'Files')?.rest.trim() === files || field(p, 'Files')?.first === files);
      if (!paragraph) throw new Error(`notices: ${path} has no paragraph for the files ${files}`);
      const licence = field(paragraph, 'License');
      const copyright = field(paragraph, 'Copyright');
      const holders = [copyright?.first, copyright?.rest]
        .filter(Boolean)
        .join('\n')
        .split('\n')
        .map((l) => l.trim())
        .filter(Boolean);
      // "X with Y exception" is X's text followed by the exception given here.
      const names = declaredNames(licence.first.replace(/[()]/g, ''));
      const texts = names.map((name) => {
        const base = name.replace(/\s+with\s+.*$/i, '');
        const exception = base === name ? '' : licence.rest.trim();
        return { name, text: [licenceText(base), exception].filter(Boolean).join('\n\n') };
      });
      return { licence: licence.first, holders, texts };
    },

    // The package as a whole: the licences its Files paragraphs declare (each once, in order)
    // and the texts the file gives for licences, by name (the first one given). A file that is
    // not machine-readable gives only its text.
    summary() {
      const declared = [];
      const texts = {};
      for (const p of all) {
        const licence = field(p, 'License');
        if (!licence) continue;
        if (/^Files:/m.test(p)) for (const name of declaredNames(licence.first)) if (!declared.includes(name)) declared.push(name);
        const body = licence.rest.trim();
        if (body && !(licence.first in texts)) texts[licence.first] = body;
      }
      return { machineReadable, text, declared, texts };
    },
  };
}

// node debianCopyright.mjs PACKAGE...: each package's summary, as one JSON object by name.
if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const summaries = Object.fromEntries(process.argv.slice(2).map((name) => [name, readCopyright(name).summary()]));
  process.stdout.write(JSON.stringify(summaries));
}
