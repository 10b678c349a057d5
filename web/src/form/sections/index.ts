import type { SectionSpec } from '../formSpec';
import { motorSection } from './motor';
import { driverSection } from './driver';
import { sensorSection } from './sensor';
import { currentSenseSection } from './currentSense';
import { motionControlSection } from './motionControl';
import { torqueControlSection } from './torqueControl';
import { focModulationSection } from './focModulation';
import { monitoringSection } from './monitoring';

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
