import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, byId, cardView, click, fieldText, runBoardCase, sketch, sketchLines } from './form-view';

const { open } = usePage();

const senseTypes = ['nonec', 'inline', 'lowside'];
const row = (checked?: string) => senseTypes.map((id) => (id === checked ? `${id}*` : id));
const inline4 = ['shunti', 'gaini', 'currentai', 'currentbi'];
const lowside4 = ['shuntl', 'gainl', 'currental', 'currentbl'];
const picture = (name: string) => [`images/${name}.png`];
const threePhaseBoards = ['other', 'simplefocshield', 'bg431besc1'];
const bgNote = 'The current sensing of the B-G431B-ESC1 (shunt, gain and ADC pins) is fixed by the board and is filled in automatically.';

describe('current sensing section', () => {
  // prettier-ignore
  it.each([
    ['nothing chosen', [], row(), ['other'], [], [], []],
    ['inline without a motor: no phase C, no picture', ['inline'], row('inline'), ['other'], [...inline4, 'skipalign'], [], []],
    ['low-side without a motor', ['lowside'], row('lowside'), ['other'], [...lowside4, 'skipalign'], [], []],
    ['inline for a stepper', ['stepper', 'inline'], row('inline'), ['other'], [...inline4, 'skipalign'], picture('imginlinestepper'), []],
    ['low-side for a stepper', ['stepper', 'lowside'], row('lowside'), ['other'], [...lowside4, 'skipalign'], picture('imglowsidestepper'), []],
    ['inline for a BLDC motor', ['bldc', 'inline'], row('inline'), threePhaseBoards, [...inline4, 'currentci', 'skipalign'], picture('imginlinebldc'), []],
    ['low-side for a hybrid stepper', ['hybrid', 'lowside'], row('lowside'), threePhaseBoards, [...lowside4, 'currentcl', 'skipalign'], picture('imglowsidebldc'), []],
    ['none', ['bldc', 'nonec'], row('nonec'), threePhaseBoards, [], [], []],
    ['the checked type clicked again', ['bldc', 'inline', 'inline'], row(), threePhaseBoards, [], [], []],
    ['SimpleFOCShield', ['bldc', 'inline', 'currentboardselector:simplefocshield'], [], threePhaseBoards, ['currentas', 'currentbs', 'skipalign'], picture('imginlinebldc'), []],
    ['B-G431B-ESC1', ['hybrid', 'currentboardselector:bg431besc1'], [], threePhaseBoards, ['skipalign'], [], [bgNote]],
    ['Other again after a board', ['bldc', 'inline', 'currentboardselector:simplefocshield', 'currentboardselector:other'], row(), threePhaseBoards, [], [], []],
  ])('%s', async (_name, steps, options, boards, fields, pictures, notes) => {
    const { card, list, chosen } = await runBoardCase(await open(), 'current-sense', 'currentboardselector', steps);
    expect(card).toEqual({ options, fields, pictures, notes });
    expect(list).toEqual({ values: boards, selected: chosen });
  });

  // prettier-ignore
  it.each([
    ['inline pins', ['bldc', 'inline', 'shunti=0.01', 'gaini=50', 'currentai=A0', 'currentbi=A2'], 'InlineCurrentSense currentsense = InlineCurrentSense(0.01, 50, A0, A2, NOT_SET);'],
    ['low-side with phase C', ['bldc', 'lowside', 'shuntl=0.003', 'gainl=-64', 'currental=A0', 'currentbl=A1', 'currentcl=A2'], 'LowsideCurrentSense currentsense = LowsideCurrentSense(0.003, -64, A0, A1, A2);'],
    ['the shield with fixed shunt and gain', ['bldc', 'currentboardselector:simplefocshield'], 'InlineCurrentSense currentsense = InlineCurrentSense(0.01, 50, NOT_SET, NOT_SET, NOT_SET);'],
    ['the fixed B-G431B-ESC1', ['bldc', 'currentboardselector:bg431besc1'], 'LowsideCurrentSense currentsense = LowsideCurrentSense(0.003, -64.0/7.0, A_OP1_OUT, A_OP2_OUT, A_OP3_OUT);'],
  ])('writes the current sense object: %s', async (_name, steps, line) => {
    const page = await open();
    await act(page, steps);
    const lines = await sketchLines(page);
    expect(lines).toContain(line);
    expect(lines).toContain('    motor.linkCurrentSense(&currentsense);');
  });

  it('hides the sense types under a board and brings them back unchecked, with the values typed before', async () => {
    const page = await open();
    await act(page, ['bldc', 'inline', 'shunti=0.01', 'currentai=A0', 'currentboardselector:simplefocshield', 'currentas=A3']);
    await act(page, ['currentboardselector:other']);
    expect((await cardView(page, 'current-sense')).options).toEqual(row());
    await click(page, 'inline');
    expect([await fieldText(page, 'shunti'), await fieldText(page, 'currentai')]).toEqual(['0.01', 'A0']);
    await act(page, ['currentboardselector:simplefocshield']);
    expect(await fieldText(page, 'currentas')).toBe('A3');
  });

  it('unticks the alignment switch with "None" only', async () => {
    const page = await open();
    await act(page, ['bldc', 'inline', 'skipalign']);
    expect(await sketchLines(page)).toContain('    currentsense.skip_align = true;');
    await act(page, ['nonec', 'inline']);
    expect((await cardView(page, 'current-sense')).fields).toContain('skipalign');
    expect((await cardView(page, 'current-sense')).fields).not.toContain('skipalign*');
    await act(page, ['currentboardselector:simplefocshield', 'skipalign', 'currentboardselector:other', 'inline']);
    expect((await cardView(page, 'current-sense')).fields).toContain('skipalign*');
    // cleared type: the switch leaves, the tick stays in the record and no longer reaches the sketch
    await click(page, 'inline');
    expect((await cardView(page, 'current-sense')).fields).toEqual([]);
    expect(await sketch(page)).not.toContain('skip_align');
    await click(page, 'lowside');
    expect((await cardView(page, 'current-sense')).fields).toContain('skipalign*');
  });

  it('carries the help texts: pair for the options and the switch, label and list for the board', async () => {
    const page = await open();
    await click(page, 'inline');
    const card = page.locator('[data-block="current-sense"]');
    expect(await card.locator('.field-pair', { has: page.locator(byId('lowside')) }).getAttribute('title')).toBe(
      'Low-side current sensing: shunt resistors between the driver low-side switches and ground.',
    );
    const boardHelp = "Pick a known board to preconfigure its current sensing, or 'Other' to enter shunt/gain/pins yourself.";
    expect([
      await card.locator('label[for="currentboardselector"]').getAttribute('title'),
      await card.locator(byId('currentboardselector')).getAttribute('title'),
    ]).toEqual([boardHelp, boardHelp]);
    const skip = card.locator('.field-pair', { has: page.locator(byId('skipalign')) });
    expect(await skip.getAttribute('title')).toMatch(/^Skip the current sense alignment during initFOC\(\)\./);
    expect(await skip.innerText()).toBe('Skip current sense alignment');
    expect(await card.locator('label[for="shunti"]').innerText()).toBe('Shunt resistance:');
  });
});
