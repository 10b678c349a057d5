import { For, type JSX } from 'solid-js';
import type { SectionSpec } from './formSpec';
import { Section } from './blocks/SectionCard';
import { motorSection } from './sections/motor';
import { driverSection } from './sections/driver';
import { sensorSection } from './sections/sensor';
import { currentSenseSection } from './sections/currentSense';
import { motionControlSection } from './sections/motionControl';
import { torqueControlSection } from './sections/torqueControl';
import { focModulationSection } from './sections/focModulation';
import { monitoringSection } from './sections/monitoring';

// The form's section cards, top to bottom.
export const formSections: readonly SectionSpec[] = [
  motorSection,
  driverSection,
  sensorSection,
  currentSenseSection,
  motionControlSection,
  torqueControlSection,
  focModulationSection,
  monitoringSection,
];

export function Form(): JSX.Element {
  return <For each={formSections}>{(section) => <Section spec={section} />}</For>;
}
