import type { SectionSpec } from '../formSpec';

export const driverSection: SectionSpec = {
  key: 'driver',
  title: { text: 'What driver type do you want to use or what board are you using?', docsPath: '/drivers_config' },
};
