import { afterEach, describe, expect, it } from 'vitest';
import { loadCoreForTests } from './coreForTests.testutil';
import { freshCoreAnswers, readStartState, startStateElementId, startStateMarkup, type StartState } from './startState';

const coreFile = '/assets/motoquill-core-abc.wasm';

// A document holding only the data block, as the head of the index document holds it.
function documentWith(blockText: string | undefined): void {
  (globalThis as { document?: unknown }).document = {
    getElementById: (id: string) => (id === startStateElementId && blockText !== undefined ? { textContent: blockText } : null),
  };
}

// The text inside the element that startStateMarkup writes.
const blockText = (markup: string): string => /^<script type="application\/json" id="start-state">(.*)<\/script>$/s.exec(markup)?.[1] ?? '';

describe('start state', () => {
  afterEach(() => {
    delete (globalThis as { document?: unknown }).document;
  });

  it('is written so that no text of it ends the element, and read back whole', async () => {
    const state: StartState = {
      coreFile,
      ...freshCoreAnswers(await loadCoreForTests()),
      markup: '</script><script>alert(1)</script><!-- x',
    };
    const markup = startStateMarkup(state);
    expect(markup.match(/<\/script/gi)).toHaveLength(1);
    expect(markup).not.toContain('<!--');
    documentWith(blockText(markup));
    expect(readStartState(coreFile)).toEqual(state);
  });

  it.each([
    ['no block', undefined],
    ['an empty block', ''],
    ['a block that is not JSON', '{"coreFile":'],
    [
      'a block of another core file',
      JSON.stringify({ coreFile: '/assets/other.wasm', schema: [], values: {}, predicates: {}, sketch: '', markup: '' }),
    ],
    ['a block without a markup', JSON.stringify({ coreFile, schema: [], values: {}, predicates: {}, sketch: '' })],
    ['a block with no values', JSON.stringify({ coreFile, schema: [], values: null, predicates: {}, sketch: '', markup: '' })],
    ['a block with a schema that is no list', JSON.stringify({ coreFile, schema: {}, values: {}, predicates: {}, sketch: '', markup: '' })],
  ])('is not taken from %s', (_name, text) => {
    documentWith(text);
    expect(readStartState(coreFile)).toBeUndefined();
  });
});
