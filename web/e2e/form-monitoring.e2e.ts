import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { act, byId, cardView, click, fieldText, sketch, sketchLines } from './form-view';

const { open } = usePage();

const monitorFields = [
  'monitorvariables',
  'monitordownsample',
  'monitordecimals',
  'monitorseparator',
  'monitorstartchar',
  'monitorendchar',
];

describe('monitoring and commander section', () => {
  // prettier-ignore
  it.each([
    ['nothing ticked', [], ['commander', 'monitoring'], [], []],
    ['the Commander alone: no fields', ['commander'], ['commander*', 'monitoring'], [], ['Commander command = Commander(Serial);', '    command.run();']],
    ['monitoring alone', ['monitoring'], ['commander', 'monitoring*'], [...monitorFields, 'disabledebug'], ['    motor.useMonitoring(Serial);', '    motor.monitor();']],
    ['both', ['monitoring', 'commander', 'disabledebug'], ['commander*', 'monitoring*'], [...monitorFields, 'disabledebug*'], ['    SimpleFOCDebug::enable(NULL);', '    command.run();']],
    ['monitoring switched off again', ['monitoring', 'monitoring'], ['commander', 'monitoring'], [], []],
    ['even without a motor type', ['commander', 'monitoring', 'bldc', 'bldc', 'commander'], ['commander*', 'monitoring'], [], ['    Serial.begin(115200);']],
  ])('%s', async (_name, steps, options, fields, lines) => {
    const page = await open();
    await act(page, steps);
    const view = await cardView(page, 'monitoring');
    expect([view.options, view.fields]).toEqual([options, fields]);
    expect(await sketchLines(page)).toEqual(expect.arrayContaining(lines));
    if (!steps.length) expect(await sketch(page)).not.toContain('Serial');
  });

  it('writes each filled monitor field as typed, character literals included', async () => {
    const page = await open();
    await act(page, ['monitoring', 'monitorvariables=_MON_TARGET | _MON_VEL', "monitorseparator='\\t'", "monitorendchar=';'"]);
    const lines = await sketchLines(page);
    expect(lines).toEqual(
      expect.arrayContaining([
        '    motor.monitor_variables = _MON_TARGET | _MON_VEL;',
        "    motor.monitor_separator = '\\t';",
        "    motor.monitor_end_char = ';';",
      ]),
    );
    expect(await sketch(page)).not.toContain('monitor_decimals');
  });

  it('empties the monitor values and unticks debug when monitoring is switched off', async () => {
    const page = await open();
    await act(page, ['monitoring', 'monitordownsample=100', 'disabledebug', 'monitoring']);
    expect(await sketch(page)).not.toContain('monitor');
    await click(page, 'monitoring');
    expect([await fieldText(page, 'monitordownsample'), await page.locator(byId('disabledebug')).isChecked()]).toEqual(['', false]);
    expect(await sketch(page)).not.toContain('SimpleFOCDebug');
  });

  it('shows the labels with their backslashes, the help on pair and label, and a wide variables field', async () => {
    const page = await open();
    await click(page, 'monitoring');
    const card = page.locator('[data-block="monitoring"]');
    expect(await card.locator('label[for="monitorseparator"]').innerText()).toBe("Monitor separator (e.g. '\\t' or ' '):");
    expect(await card.locator('label[for="monitorstartchar"]').innerText()).toBe("Monitor start char (e.g. '\\0' or '$'):");
    expect(await card.locator('.field-pair', { has: page.locator(byId('monitorendchar')) }).getAttribute('title')).toBe(
      "Character printed after the values. Must be a C char literal including quotes, e.g. ';' or '\\0' (default is none).",
    );
    const commander = card.locator('.field-pair', { has: page.locator(byId('commander')) });
    expect([await commander.getAttribute('title'), await commander.locator('label').getAttribute('title')]).toEqual([
      'Add the Serial Commander interface: lets you send commands (target, tuning, …) over the serial port.',
      'Add the Serial Commander interface: lets you send commands (target, tuning, …) over the serial port.',
    ]);
    expect(await page.locator(byId('monitorvariables')).evaluate((el) => getComputedStyle(el).width)).toBe('200px');
  });
});
