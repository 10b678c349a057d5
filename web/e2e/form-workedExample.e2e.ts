import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { buildWorkedExample, sketch } from './form-view';

const { open } = usePage();

const expected = readFileSync(new URL('../../core/tests/fixtures/worked-example.ino', import.meta.url), 'utf8');

describe('worked example', () => {
  it('is built from clicks and keystrokes alone and gives its 74 lines', async () => {
    const page = await open();
    await buildWorkedExample(page);
    const text = await sketch(page);
    expect(text.split('\n')).toHaveLength(74);
    expect(text).toBe(expected);
  });
});
