import type { TooltipPlacement } from '../formSpec';

// The title attributes of a pair and of its label for one help text and placement.
export function tooltipTitles(
  tooltip: string | undefined,
  placement: TooltipPlacement = 'pair',
): { pair: string | undefined; label: string | undefined } {
  return {
    pair: placement === 'label' ? undefined : tooltip,
    label: placement === 'pair' ? undefined : tooltip,
  };
}
