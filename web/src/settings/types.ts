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

export type ImportStatus = 'imported' | 'not-json' | 'unrecognized' | 'too-large';

// What a write answers: the fields it changed with their new view values, the predicates when
// they may have moved, whether undo and redo are possible, and the new sketch when a field
// changed.
export interface WriteAnswer {
  changed: Changes;
  predicates?: Predicates;
  canUndo: boolean;
  canRedo: boolean;
  sketch?: string;
}

export interface ImportOutcome extends WriteAnswer {
  status: ImportStatus;
  message: string;
}

// How an export is offered (the file's default name and media type), and the largest file an
// import reads, with the message for a larger one.
export interface SettingsFileType {
  fileName: string;
  mediaType: string;
  maxBytes: number;
  tooLargeMessage: string;
}
