import { createSignal } from 'solid-js';

export const themeStorageKey = 'theme';

const [dark, setDark] = createSignal(false);

// Local storage may be missing or refuse access (private modes, sandboxed views); the theme
// then simply lasts for this run.
function storage(): Storage | undefined {
  try {
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

function applyTheme(): void {
  if (typeof document !== 'undefined') document.documentElement.classList.toggle('dark', dark());
}

export function restoreTheme(): void {
  let stored: string | null = null;
  try {
    stored = storage()?.getItem(themeStorageKey) ?? null;
  } catch {
    stored = null;
  }
  setDark(stored === 'dark');
  applyTheme();
}

export function toggleTheme(): void {
  setDark(!dark());
  try {
    storage()?.setItem(themeStorageKey, dark() ? 'dark' : 'light');
  } catch {
    // Not remembered, still switched.
  }
  applyTheme();
}

export const isDarkTheme = dark;
