import type { JSX } from 'solid-js';
import { SectionCard } from '../form/blocks/SectionCard';
import { CodePanel } from './CodePanel';
import { SketchStatus } from './SketchStatus';

export function CodeCard(): JSX.Element {
  return (
    <SectionCard key="code" title={{ text: 'Code' }}>
      <CodePanel /> <SketchStatus />
    </SectionCard>
  );
}
