import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { readCopyright } from './debianCopyright.mjs';
import { noticesText } from './notices.mjs';

// A web folder with the given npm packages: name -> { license, licenceFile, licenceText }.
function webFolder(packages) {
  const webDir = mkdtempSync(join(tmpdir(), 'notices-'));
  for (const [name, { license, licenceFile = 'LICENSE', licenceText }] of Object.entries(packages)) {
    const dir = join(webDir, 'node_modules', name);
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, 'package.json'), JSON.stringify({ name, version: '1.2.3', license, description: `the ${name} package` }));
    if (licenceText) writeFileSync(join(dir, licenceFile), licenceText);
  }
  return webDir;
}

const notices = (webDir, ids) => noticesText({ ids, webDir, coreDir: join(webDir, 'no-core'), product: 'Motoquill' });

describe('page notices', () => {
  it('lists each package the bundle holds a file of, with its version, licence, files and licence text', () => {
    const webDir = webFolder({
      '@fonts/sans': { license: 'OFL-1.1', licenceText: 'Font licence text' },
      runtime: { license: 'MIT', licenceFile: 'LICENSE.md', licenceText: 'Runtime licence text' },
      unused: { license: 'GPL-3.0', licenceText: 'never shipped' },
    });
    const text = notices(webDir, [
      join(webDir, 'node_modules/@fonts/sans/files/sans.woff2'),
      join(webDir, 'node_modules/runtime/dist/runtime.js'),
      join(webDir, 'node_modules/runtime/web/dist/web.js?v=1'),
      join(webDir, 'src/main.tsx'),
    ]);
    expect(text).toContain('@fonts/sans 1.2.3\n  the @fonts/sans package\n  Licence:  OFL-1.1\n  Shipped:  files/sans.woff2');
    expect(text).toContain('runtime 1.2.3\n  the runtime package\n  Licence:  MIT\n  Shipped:  dist/runtime.js, web/dist/web.js');
    expect(text).toContain('--- runtime 1.2.3: MIT ---\n\nRuntime licence text');
    expect(text).toContain('Font licence text');
    expect(text).not.toContain('unused');
    expect(text).toMatch(/SimpleFOC motor-control library\. That\nlibrary is not part of Motoquill/);
  });

  it('credits a bundler helper to the bundler, with the section of its licence file for the dependency that wrote it', () => {
    const webDir = webFolder({
      vite: {
        license: 'MIT',
        licenceFile: 'LICENSE.md',
        licenceText:
          '# Vite core license\nVite text\n\n# Licenses of bundled dependencies\n## @rollup/plugin-alias, @rollup/plugin-commonjs\nCommonjs plugin text\n\n---------\n\n## other\nOther text\n',
      },
    });
    const text = notices(webDir, ['\0commonjsHelpers.js', `\0${join(webDir, 'node_modules/vite/x.js')}?commonjs-proxy`]);
    expect(text).toContain('Shipped:  commonjsHelpers.js (bundler helper)');
    expect(text).toContain('--- vite 1.2.3: MIT ---\n\n# Vite core license\nVite text\n\n');
    expect(text).toContain('--- vite 1.2.3: @rollup/plugin-commonjs, bundled with it ---\n\nCommonjs plugin text\n');
    expect(text).not.toMatch(/Other text|-{5}/);
  });

  it.each([
    ['a file of no package and not the page', (webDir) => ['/usr/lib/somewhere/lib.js'], /neither a package's/],
    ['a helper the bundler wrote that nobody claims', () => ['\0unknownHelper.js'], /say where it comes from/],
    ['a package without a licence file', (webDir) => [join(webDir, 'node_modules/bare/index.js')], /has no licence file/],
    ['a package that declares no licence', (webDir) => [join(webDir, 'node_modules/silent/index.js')], /declares no licence/],
  ])('stops the build for %s', (_, ids, error) => {
    const webDir = webFolder({ bare: { license: 'MIT' }, silent: { licenceText: 'text' } });
    expect(() => notices(webDir, ids(webDir))).toThrow(error);
  });
});

describe('Debian copyright files', () => {
  const docDir = mkdtempSync(join(tmpdir(), 'copyright-'));
  const reference = join(docDir, 'Apache-2.0.txt');
  writeFileSync(reference, 'Apache licence text\n');
  mkdirSync(join(docDir, 'tool'));
  writeFileSync(
    join(docDir, 'tool/copyright'),
    [
      'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/',
      'Upstream-Name: tool',
      '',
      'Files:\n *\nCopyright:\n  2010-2022  The Tool Authors\nLicense: Expat or NCSA~Tool',
      '',
      'Files:\n lib/cxx/*\nCopyright:\n  Ann Author <ann@example.org>\n  Bob Author\nLicense: Apache-2.0 with LLVM exception\n As an exception,\n .\n embedded portions are free.',
      '',
      'License: Expat\n Permission is hereby granted.\n .\n The above notice stays.',
      '',
      'License: NCSA~Tool\n Redistributions must keep it.',
      '',
      `License: Apache-2.0\nReference: ${reference}`,
    ].join('\n'),
  );

  it('gives the holders, the licence and each named licence text of a group of files', () => {
    expect(readCopyright('tool', docDir).files('*')).toEqual({
      licence: 'Expat or NCSA~Tool',
      holders: ['2010-2022  The Tool Authors'],
      texts: [
        { name: 'Expat', text: 'Permission is hereby granted.\n\nThe above notice stays.' },
        { name: 'NCSA~Tool', text: 'Redistributions must keep it.' },
      ],
    });
  });

  it('writes a licence with an exception as the referenced licence text followed by the exception', () => {
    const group = readCopyright('tool', docDir).files('lib/cxx/*');
    expect(group.holders).toEqual(['Ann Author <ann@example.org>', 'Bob Author']);
    expect(group.texts).toEqual([
      { name: 'Apache-2.0 with LLVM exception', text: 'Apache licence text\n\nAs an exception,\n\nembedded portions are free.' },
    ]);
  });

  it('stops for files the copyright file does not cover', () => {
    expect(() => readCopyright('tool', docDir).files('src/*')).toThrow(/no paragraph for the files src/);
  });

  it('sums up a package: each declared licence once, in order, and the texts given by name', () => {
    expect(readCopyright('tool', docDir).summary()).toMatchObject({
      machineReadable: true,
      declared: ['Expat', 'NCSA~Tool', 'Apache-2.0 with LLVM exception'],
      texts: {
        'Apache-2.0 with LLVM exception': 'As an exception,\n\nembedded portions are free.',
        Expat: 'Permission is hereby granted.\n\nThe above notice stays.',
        'NCSA~Tool': 'Redistributions must keep it.',
      },
    });
  });

  it('gives a file that is not machine-readable as its text alone, and no groups of files', () => {
    mkdirSync(join(docDir, 'plain'));
    writeFileSync(join(docDir, 'plain/copyright'), 'Plain is free software,\nunder the GPL.\n');
    const plain = readCopyright('plain', docDir);
    expect(plain.summary()).toEqual({ machineReadable: false, text: 'Plain is free software,\nunder the GPL.\n' });
    expect(() => plain.files('*')).toThrow(/not machine-readable/);
  });
});
