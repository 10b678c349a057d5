import type { JSX } from 'solid-js';

// An open tray with an arrow out of it (export) or into it (import).
const trayPath = 'M21 15v4a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-4';

function TrayIcon(props: { arrowHead: string; from: readonly [number, number]; to: readonly [number, number] }): JSX.Element {
  return (
    <svg width="14" height="14" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" aria-hidden="true">
      <path d={trayPath} />
      <polyline points={props.arrowHead} />
      <line x1={props.from[0]} y1={props.from[1]} x2={props.to[0]} y2={props.to[1]} />
    </svg>
  );
}

export const ExportIcon = (): JSX.Element => <TrayIcon arrowHead="17 8 12 3 7 8" from={[12, 3]} to={[12, 15]} />;
export const ImportIcon = (): JSX.Element => <TrayIcon arrowHead="7 10 12 15 17 10" from={[12, 15]} to={[12, 3]} />;
