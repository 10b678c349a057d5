import type { BenchPage } from './targets';

// The largest sketch the form makes, found through the form's own controls: for each motor
// type, every option group, selector and check box in page order takes the choice that gives
// the longest sketch (two passes, as later choices open options earlier ones do not show),
// then every text field shown gets a value; the motor type with the longest result is kept.
export async function buildLargestRecord(page: BenchPage): Promise<void> {
  await page.evaluate(() => {
    const size = (): number => document.querySelector('#code')?.textContent?.length ?? 0;
    const radio = (id: string) => document.querySelector<HTMLInputElement>(`input[type="radio"][id="${id}"]`);
    const select = (motor: string): void => {
      const button = radio(motor);
      if (button?.checked) button.click();
      radio(motor)?.click();
    };
    const groups = (): string[] => [
      ...new Set(Array.from(document.querySelectorAll<HTMLInputElement>('input[type="radio"]')).map((r) => r.name)),
    ];
    const bestOfGroup = (name: string): void => {
      const ids = Array.from(document.querySelectorAll<HTMLInputElement>(`input[type="radio"][name="${name}"]`)).map((r) => r.id);
      const checked = (): HTMLInputElement | undefined =>
        Array.from(document.querySelectorAll<HTMLInputElement>(`input[type="radio"][name="${name}"]`)).find((r) => r.checked);
      let best = size();
      let bestId = checked()?.id ?? null;
      for (const id of ids) {
        const button = radio(id);
        if (!button || button.checked) continue;
        button.click();
        if (size() > best) [best, bestId] = [size(), id];
      }
      const now = checked();
      if (bestId === null) now?.click();
      else if (now?.id !== bestId) radio(bestId)?.click();
    };
    const bestOfSelects = (): void => {
      for (const list of Array.from(document.querySelectorAll<HTMLSelectElement>('select'))) {
        let best = size();
        let bestValue = list.value;
        for (const option of Array.from(list.options)) {
          list.value = option.value;
          list.dispatchEvent(new Event('change', { bubbles: true }));
          if (size() > best) [best, bestValue] = [size(), option.value];
        }
        list.value = bestValue;
        list.dispatchEvent(new Event('change', { bubbles: true }));
      }
    };
    const bestOfCheckboxes = (): void => {
      for (const box of Array.from(document.querySelectorAll<HTMLInputElement>('input[type="checkbox"]'))) {
        const before = size();
        box.click();
        if (size() < before) box.click();
      }
    };
    const fillTextFields = (): void => {
      for (let pass = 0; pass < 5; pass++) {
        const empty = Array.from(document.querySelectorAll<HTMLInputElement>('input[type="text"], input:not([type])')).filter(
          (field) => field.value === '' && field.id !== 'message',
        );
        if (empty.length === 0) return;
        for (const field of empty) {
          field.value = '100.25';
          field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: '100.25' }));
        }
      }
    };
    const motors = ['bldc', 'stepper', 'hybrid'];
    const build = (motor: string): number => {
      select(motor);
      for (let pass = 0; pass < 2; pass++) {
        for (const name of groups().filter((g) => g !== 'motor')) bestOfGroup(name);
        bestOfSelects();
        bestOfCheckboxes();
      }
      fillTextFields();
      return size();
    };
    const sizes = motors.map(build);
    build(motors[sizes.indexOf(Math.max(...sizes))] as string);
    // The field typed into by the benchmark starts empty.
    const polePairs = document.querySelector<HTMLInputElement>('[id="polepairs"]');
    if (!polePairs) throw new Error('no pole-pairs field');
    polePairs.value = '';
    polePairs.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'deleteContentBackward' }));
  }, null);
}
