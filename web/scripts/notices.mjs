// Writes THIRD-PARTY-NOTICES.txt into the page's build from what the bundle really holds: every
// module and asset of the output is traced to the npm package it came from (name, version,
// declared licence and licence file, read from node_modules), and the core's WebAssembly module
// adds what Emscripten compiled into it, read from the system's Debian packages.
import { readdirSync, readFileSync } from 'node:fs';
import { isAbsolute, join, relative, resolve, sep } from 'node:path';
import { debianVersion, readCopyright } from './debianCopyright.mjs';

export const noticesFileName = 'THIRD-PARTY-NOTICES.txt';

// The core is this project's C++ compiled by Emscripten; the bundle cannot see inside the
// wasm file, so what the compiler links into it is named here, with the Debian copyright
// paragraphs that cover it.
// prettier-ignore
const coreParts = [
  { name: 'nlohmann/json', role: "JSON for Modern C++: the core's JSON reader and writer", debianPackage: 'nlohmann-json3-dev',
    files: ['*', 'include/nlohmann/detail/conversions/to_chars.hpp', 'include/nlohmann/detail/output/serializer.hpp'] },
  { name: 'Emscripten runtime', role: "the core's JavaScript loader and its memory allocator (emmalloc)", debianPackage: 'emscripten', files: ['*'] },
  { name: 'musl libc', role: 'the C library shipped with Emscripten; parts of it are linked into the core', debianPackage: 'emscripten', files: ['system/lib/libc/musl/*'] },
  { name: 'LLVM libc++', role: 'the C++ library shipped with Emscripten; parts of it are linked into the core', debianPackage: 'emscripten', files: ['system/lib/libcxx/*'] },
  { name: 'LLVM libc++abi', role: 'the C++ support library shipped with Emscripten; parts of it are linked into the core', debianPackage: 'emscripten', files: ['system/lib/libcxxabi/*'] },
  { name: 'LLVM compiler-rt', role: 'the compiler support routines shipped with Emscripten; parts of them are linked into the core', debianPackage: 'emscripten', files: ['system/lib/compiler-rt/*'] },
];

const licenceFilePattern = /^(licen[cs]e|copying)(\.(md|txt))?$/i;

// The folder of the npm package a file belongs to: the segment after the last node_modules.
function packageDir(file) {
  const parts = file.split(sep);
  const at = parts.lastIndexOf('node_modules');
  if (at < 0) return undefined;
  const depth = parts[at + 1]?.startsWith('@') ? 2 : 1;
  return parts.slice(0, at + 1 + depth).join(sep);
}

function licenceFileText(dir) {
  const file = readdirSync(dir).find((name) => licenceFilePattern.test(name));
  if (!file) throw new Error(`notices: ${dir} has no licence file`);
  return readFileSync(join(dir, file), 'utf8');
}

// A package's own licence; some tools append the licences of what they bundle for their own
// use, which the page does not ship.
function ownLicenceText(dir) {
  return licenceFileText(dir)
    .split(/^#+ Licenses of bundled dependencies/m)[0]
    .trim();
}

function npmComponent(dir, shipped) {
  const manifest = JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'));
  if (!manifest.license) throw new Error(`notices: ${manifest.name} declares no licence`);
  const repository = typeof manifest.repository === 'string' ? manifest.repository : manifest.repository?.url;
  return {
    title: `${manifest.name} ${manifest.version}`,
    lines: [
      manifest.description && `  ${manifest.description}`,
      `  Licence:  ${manifest.license}`,
      (manifest.homepage || repository) && `  Source:   ${manifest.homepage ?? repository}`,
      `  Shipped:  ${[...shipped].sort().join(', ')}`,
    ].filter(Boolean),
    licences: [{ name: manifest.license, text: ownLicenceText(dir) }],
  };
}

// Debian's short licence names, as a reader knows them: "Expat" is the MIT licence, and a
// "~Variant" suffix only tells Debian's variants of one licence apart.
const readableLicence = (name) => name.replace(/~[\w.-]+/g, '').replace(/\bExpat\b/g, 'MIT (Expat)');

function coreComponent(part) {
  const copyright = readCopyright(part.debianPackage);
  const [paragraph, ...more] = part.files.map((files) => copyright.files(files));
  const holders = [...new Set([paragraph, ...more].flatMap((p) => p.holders))];
  if (more.some((p) => p.licence !== paragraph.licence)) throw new Error(`notices: ${part.name} has files under other licences`);
  return {
    title: part.name,
    lines: [
      `  ${part.role[0].toUpperCase()}${part.role.slice(1)}.`,
      `  Licence:  ${readableLicence(paragraph.licence)}`,
      `  Package:  Debian ${part.debianPackage} ${debianVersion(part.debianPackage)}`,
      '  Copyright:',
      ...holders.map((holder) => `    ${holder}`),
    ],
    licences: paragraph.texts.map(({ name, text }) => ({ name: readableLicence(name), text })),
  };
}

// Helpers the bundler writes into the output itself (virtual modules, "\0name"): the package of
// the bundler they come from, and the bundled dependency of that package that wrote them, if any.
const bundlerHelpers = {
  'vite/modulepreload-polyfill.js': { from: 'vite' },
  'commonjsHelpers.js': { from: 'vite', bundled: '@rollup/plugin-commonjs' },
};

// A package that ships code of one of its bundled dependencies: that dependency's section of
// the package's licence file.
function bundledLicence(dir, name) {
  const section = licenceFileText(dir)
    .split(/^## /m)
    .find((s) => s.split('\n')[0].split(', ').includes(name));
  if (!section) throw new Error(`notices: ${dir} gives no licence for its bundled ${name}`);
  const body = section
    .split('\n')
    .slice(1)
    .join('\n')
    .replace(/\n-{3,}\s*$/, '');
  return { name: `${name}, bundled with it`, text: body.trim() };
}

// ids: the module ids and asset sources of the bundle (absolute paths, or virtual "\0" ids).
export function noticesText({ ids, webDir, coreDir, product }) {
  const packages = new Map(); // package folder -> { shipped: Set, bundled: Set }
  const packageAt = (dir) => {
    if (!packages.has(dir)) packages.set(dir, { shipped: new Set(), bundled: new Set() });
    return packages.get(dir);
  };
  let core = false;
  for (const id of ids) {
    if (id.startsWith('\0')) {
      const name = id.slice(1).split('?')[0];
      if (isAbsolute(name)) continue; // a wrapper around a module that is listed by itself
      const helper = bundlerHelpers[name];
      if (!helper) throw new Error(`notices: the bundler wrote ${name} into the bundle; say where it comes from`);
      const entry = packageAt(join(webDir, 'node_modules', helper.from));
      entry.shipped.add(`${name} (bundler helper)`);
      if (helper.bundled) entry.bundled.add(helper.bundled);
      continue;
    }
    const file = id.split('?')[0];
    const dir = packageDir(file);
    if (dir) packageAt(dir).shipped.add(relative(dir, file).split(sep).join('/'));
    else if (file.startsWith(coreDir + sep)) core = true;
    else if (!file.startsWith(webDir + sep)) {
      throw new Error(`notices: ${file} is in the bundle, but is neither a package's, the core's nor the page's own`);
    }
  }
  const components = [...packages]
    .sort(([a], [b]) => a.localeCompare(b))
    .map(([dir, { shipped, bundled }]) => {
      const component = npmComponent(dir, shipped);
      component.licences.push(...[...bundled].map((name) => bundledLicence(dir, name)));
      return component;
    });
  if (core) components.push(...coreParts.map(coreComponent));

  const out = [
    `${product} page: third-party notices`,
    '',
    `The ${product} page (the online version, and the page inside the desktop application)`,
    'ships the open-source components below: its font, its syntax highlighter, its',
    'user-interface runtime and the libraries compiled into its WebAssembly core. Each is',
    'listed with its version and declared licence; the licence texts follow.',
    '',
    `The sketches that ${product} writes use the SimpleFOC motor-control library. That`,
    `library is not part of ${product}: it is neither shipped with it nor needed to run it.`,
    '',
    "The desktop application's own components are listed in THIRD-PARTY-NOTICES-DESKTOP.txt.",
    '',
    'Components',
    '==========',
    '',
  ];
  for (const component of components) out.push(component.title, ...component.lines, '');

  // Components that share a licence text name it once.
  const texts = new Map();
  for (const component of components) {
    for (const licence of component.licences) {
      const key = `${licence.name}\n${licence.text}`;
      if (!texts.has(key)) texts.set(key, { ...licence, users: [] });
      texts.get(key).users.push(component.title);
    }
  }
  out.push('', 'Licence texts', '=============', '');
  for (const { name, text, users } of texts.values()) out.push(`--- ${users.join('; ')}: ${name} ---`, '', text, '');
  return out.join('\n');
}

// The client build's plugin: collects the bundle's sources and emits the notices beside it.
export function thirdPartyNotices({ webDir, coreDir, product }) {
  let root = webDir;
  let skip = false;
  return {
    name: 'motoquill-third-party-notices',
    apply: 'build',
    configResolved(config) {
      root = config.root;
      skip = Boolean(config.build.ssr);
    },
    generateBundle(_options, bundle) {
      if (skip) return;
      const ids = new Set();
      const add = (id) => ids.add(id.startsWith('\0') || isAbsolute(id) ? id : resolve(root, id));
      for (const output of Object.values(bundle)) {
        if (output.type === 'chunk') {
          for (const [id, module] of Object.entries(output.modules)) if (module.renderedLength > 0) add(id);
        } else {
          for (const name of output.originalFileNames ?? []) add(name);
        }
      }
      const text = noticesText({ ids, webDir: resolve(webDir), coreDir: resolve(coreDir), product });
      this.emitFile({ type: 'asset', fileName: noticesFileName, source: text });
    },
  };
}
