import type { FormControlInfo } from './model';

// The element that stands for a control when the focus is taken to it: the field itself, or
// for an option group its checked option, else its first one (a group's id is its name).
export function controlElement(control: FormControlInfo): HTMLElement | null {
  if (control.control !== 'options') return document.getElementById(control.id);
  const options = document.querySelectorAll<HTMLInputElement>(`input[type="radio"][name="${CSS.escape(control.id)}"]`);
  return [...options].find((option) => option.checked) ?? options[0] ?? null;
}
