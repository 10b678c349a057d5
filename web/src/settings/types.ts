// A text field's view value is a string, a boolean field's a boolean, a choice field's the raw
// JSON value (normally an identifier or null; after an odd import anything, matching no option).
export type ViewValue = string | boolean | null | number | object;

export type FieldKind = 'text' | 'choice' | 'choice-or-null' | 'boolean';

export interface FieldSchema {
  name: string;
  kind: FieldKind;
  default: ViewValue;
}

export type Changes = Record<string, ViewValue>;

export const predicateNames = ['hasMotor', 'isBldc', 'isStepper', 'isHybrid', 'hasSensor', 'hasCurrentSense'] as const;
export type PredicateName = (typeof predicateNames)[number];
export type Predicates = Record<PredicateName, boolean>;

export const ruleNames = [
  'selectMotorType',
  'selectDriverBoard',
  'selectDriverType',
  'selectSensorType',
  'selectSpiSensorType',
  'selectI2cSensorType',
  'selectPwmSensorMode',
  'selectCurrentBoard',
  'selectCurrentSenseType',
  'setSkipAlign',
  'selectMotionController',
  'selectTorqueController',
  'selectFocModulation',
  'setCommander',
  'setMonitoring',
  'setDisableDebug',
] as const;
export type RuleName = (typeof ruleNames)[number];

export type ImportStatus = 'imported' | 'not-json' | 'unrecognized';

export interface ImportOutcome {
  status: ImportStatus;
  message: string;
  changed: Changes;
}

// How an export is offered: the file's default name and its media type.
export interface SettingsFileType {
  fileName: string;
  mediaType: string;
}
