import { Show, type JSX } from 'solid-js';
import { isDarkTheme, toggleTheme } from './theme';

// Both icons share one 24 by 24 stroke drawing style.
const sunRays: ReadonlyArray<readonly [number, number, number, number]> = [
  [12, 1, 12, 3],
  [12, 21, 12, 23],
  [4.22, 4.22, 5.64, 5.64],
  [18.36, 18.36, 19.78, 19.78],
  [1, 12, 3, 12],
  [21, 12, 23, 12],
  [4.22, 19.78, 5.64, 18.36],
  [18.36, 5.64, 19.78, 4.22],
];
const moonPath = 'M21 12.79A9 9 0 1 1 11.21 3 7 7 0 0 0 21 12.79z';

function Icon(props: { children: JSX.Element }): JSX.Element {
  return (
    <svg class="icon" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" aria-hidden="true">
      {props.children}
    </svg>
  );
}

const SunIcon = (): JSX.Element => (
  <Icon>
    <circle cx="12" cy="12" r="5" />
    {sunRays.map(([x1, y1, x2, y2]) => (
      <line x1={x1} y1={y1} x2={x2} y2={y2} />
    ))}
  </Icon>
);

const MoonIcon = (): JSX.Element => (
  <Icon>
    <path d={moonPath} />
  </Icon>
);

export function ThemeToggle(): JSX.Element {
  return (
    <button
      type="button"
      class="theme-slider"
      data-block="theme-toggle"
      aria-label="Toggle theme"
      aria-pressed={isDarkTheme()}
      title={isDarkTheme() ? 'Switch to light mode' : 'Switch to dark mode'}
      onClick={toggleTheme}
    >
      <span class="slider-track">
        <span class="slider-knob">
          <Show when={isDarkTheme()} fallback={<MoonIcon />}>
            <SunIcon />
          </Show>
        </span>
      </span>
    </button>
  );
}
