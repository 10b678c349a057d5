import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, byId, cardView, click, fieldText, runBoardCase, sketchLines } from './form-view';

const { open } = usePage();

const supply = ['psuvoltage', 'drivervoltagelimit'];
const pins3pwm = ['pwma', 'pwmb', 'pwmc', 'enable3pwm'];
const pins6pwm = ['pwmah', 'pwmbh', 'pwmch', 'pwmal', 'pwmbl', 'pwmcl', 'enable6pwm'];
const pins2pwm4 = ['pwm1', 'phase1a', 'phase1b', 'pwm2', 'phase2a', 'phase2b', 'enable2pwm41', 'enable2pwm42'];
const pins2pwm2 = ['pwmphase1', 'dirphase1', 'pwmphase2', 'dirphase2', 'enable2pwm21', 'enable2pwm22'];
const pins4pwm = ['pwm1a', 'pwm1b', 'pwm2a', 'pwm2b', 'enable4pwm1', 'enable4pwm2'];
const threePhaseBoards = ['other', 'simplefocshield', 'simplefocmini', 'bg431besc1'];
const bgNote = 'The PWM pins of the B-G431B-ESC1 are fixed by the board and are filled in automatically.';
const picture = (name: string) => [`images/${name}.png`];

// What the driver card and its board list show after the steps; an omitted list is empty.
interface DriverCase {
  name: string;
  steps: string[];
  options?: string[];
  boards: string[];
  fields?: string[];
  pictures?: string[];
  notes?: string[];
}

describe('driver section', () => {
  // prettier-ignore
  it.each<DriverCase>([
    { name: 'no motor type', steps: [], boards: ['other'] },
    { name: 'BLDC', steps: ['bldc'], options: ['3pwm', '6pwm'], boards: threePhaseBoards },
    { name: 'hybrid stepper', steps: ['hybrid'], options: ['3pwm', '6pwm'], boards: threePhaseBoards },
    { name: 'stepper', steps: ['stepper'], options: ['2pwm4', '2pwm2', '4pwm'], boards: ['other', 'l298n'] },
    { name: '3-PWM driver', steps: ['bldc', '3pwm'], options: ['3pwm*', '6pwm'], boards: threePhaseBoards, fields: [...pins3pwm, ...supply], pictures: picture('img3pwm') },
    { name: '6-PWM driver', steps: ['hybrid', '6pwm'], options: ['3pwm', '6pwm*'], boards: threePhaseBoards, fields: [...pins6pwm, ...supply], pictures: picture('img6pwm') },
    { name: 'stepper driver with IN pins', steps: ['stepper', '2pwm4'], options: ['2pwm4*', '2pwm2', '4pwm'], boards: ['other', 'l298n'], fields: [...pins2pwm4, ...supply], pictures: picture('img2pwm4') },
    { name: 'stepper driver with DIR pins', steps: ['stepper', '2pwm2'], options: ['2pwm4', '2pwm2*', '4pwm'], boards: ['other', 'l298n'], fields: [...pins2pwm2, ...supply], pictures: picture('img2pwm2') },
    { name: '4-PWM stepper driver', steps: ['stepper', '4pwm'], options: ['2pwm4', '2pwm2', '4pwm*'], boards: ['other', 'l298n'], fields: [...pins4pwm, ...supply], pictures: picture('img4pwm') },
    { name: 'the checked driver type clicked again', steps: ['bldc', '3pwm', '3pwm'], options: ['3pwm', '6pwm'], boards: threePhaseBoards },
    { name: 'SimpleFOCShield', steps: ['bldc', 'boardselector:simplefocshield'], boards: threePhaseBoards, fields: [...pins3pwm, ...supply], pictures: picture('img3pwm') },
    { name: 'SimpleFOCMini', steps: ['hybrid', 'boardselector:simplefocmini'], boards: threePhaseBoards, fields: [...pins3pwm, ...supply], pictures: picture('img3pwm') },
    { name: 'B-G431B-ESC1', steps: ['bldc', '6pwm', 'boardselector:bg431besc1'], boards: threePhaseBoards, fields: supply, notes: [bgNote] },
    { name: 'L298N', steps: ['stepper', 'boardselector:l298n'], boards: ['other', 'l298n'], fields: [...pins4pwm, ...supply], pictures: picture('img4pwm') },
    { name: 'Other again after a board', steps: ['bldc', '3pwm', 'boardselector:simplefocshield', 'boardselector:other'], options: ['3pwm', '6pwm'], boards: threePhaseBoards },
  ])('$name', async ({ steps, options = [], boards, fields = [], pictures = [], notes = [] }) => {
    const { card, list, chosen } = await runBoardCase(await open(), 'driver', 'boardselector', steps);
    expect(card).toEqual({ options, fields, pictures, notes });
    expect(list).toEqual({ values: boards, selected: chosen });
  });

  it('writes each driver object from its pins, in the order the constructor takes them', async () => {
    const page = await open();
    await act(page, ['bldc', '6pwm', 'pwmah=1', 'pwmbh=3', 'pwmch=5', 'pwmal=2', 'pwmbl=4', 'pwmcl=6']);
    expect(await sketchLines(page)).toContain('BLDCDriver6PWM driver = BLDCDriver6PWM(1, 2, 3, 4, 5, 6);');
    await act(page, ['stepper', '2pwm4', 'pwm1=5', 'phase1a=6', 'phase1b=7', 'pwm2=8', 'phase2a=9', 'phase2b=10']);
    expect(await sketchLines(page)).toEqual(
      expect.arrayContaining([
        'int in1[] = {6, 7};',
        'int in2[] = {9, 10};',
        'StepperDriver2PWM driver = StepperDriver2PWM(5, in1, 8, in2);',
      ]),
    );
    await act(page, ['bldc', 'boardselector:bg431besc1']);
    expect(await sketchLines(page)).toContain(
      'BLDCDriver6PWM driver = BLDCDriver6PWM(A_PHASE_UH, A_PHASE_UL, A_PHASE_VH, A_PHASE_VL, A_PHASE_WH, A_PHASE_WL);',
    );
  });

  it('keeps the pins of a cleared driver type and shows them again with it', async () => {
    const page = await open();
    await act(page, ['bldc', '3pwm', 'pwma=9', 'pwmb=10', 'pwmc=11', 'psuvoltage=12', '3pwm']);
    expect((await cardView(page, 'driver')).fields).toEqual([]);
    expect(await sketchLines(page)).not.toContain('BLDCDriver3PWM driver = BLDCDriver3PWM(9, 10, 11);');
    await click(page, '3pwm');
    expect([await fieldText(page, 'pwma'), await fieldText(page, 'pwmc'), await fieldText(page, 'psuvoltage')]).toEqual(['9', '11', '12']);
  });

  it('shares the 3-PWM pins with the SimpleFOCShield, keeps 3-PWM and 6-PWM pins apart, and shares the supply', async () => {
    const page = await open();
    await act(page, ['bldc', '3pwm', 'pwma=9', 'psuvoltage=12', 'boardselector:simplefocshield']);
    expect(await fieldText(page, 'pwma')).toBe('9');
    await act(page, ['boardselector:other', '6pwm', 'pwmah=3']);
    expect([await fieldText(page, 'psuvoltage'), await page.locator(byId('pwma')).count()]).toEqual(['12', 0]);
    await click(page, '3pwm');
    expect([await fieldText(page, 'pwma'), await page.locator(byId('pwmah')).count()]).toEqual(['9', 0]);
    expect(await sketchLines(page)).toContain('    driver.voltage_power_supply = 12;');
  });

  it('puts the driver-type help on pair and label, and the board help on label and list', async () => {
    const page = await open();
    await click(page, 'stepper');
    const card = page.locator('[data-block="driver"]');
    const help = 'Stepper driver with 2 PWM pins per phase (e.g. L298N).';
    expect(await card.locator('.field-pair', { has: page.locator(byId('4pwm')) }).getAttribute('title')).toBe(help);
    expect(await card.locator('label[for="4pwm"]').getAttribute('title')).toBe(help);
    const boardHelp = "Pick a known board to preconfigure the pins/current sensing, or 'Other' to enter your own driver pins.";
    expect(await card.locator('label[for="boardselector"]').innerText()).toBe('Board selector:');
    expect([
      await card.locator('label[for="boardselector"]').getAttribute('title'),
      await card.locator(byId('boardselector')).getAttribute('title'),
    ]).toEqual([boardHelp, boardHelp]);
    expect(await page.locator(`${byId('boardselector')} option`).allInnerTexts()).toEqual(['Other', 'L298N']);
  });
});
