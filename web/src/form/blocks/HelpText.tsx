import type { JSX } from 'solid-js';

// Hover help reaches only the mouse, so a control whose help text sits on its pair or label
// also gets the text as its accessible description: a hidden copy that aria-describedby names.
export const helpId = (controlId: string): string => `${controlId}-help`;

export const describedBy = (controlId: string, help: string | undefined): string | undefined => (help ? helpId(controlId) : undefined);

export function HelpText(props: { controlId: string; text: string | undefined }): JSX.Element {
  return props.text ? (
    <span id={helpId(props.controlId)} hidden>
      {props.text}
    </span>
  ) : null;
}
