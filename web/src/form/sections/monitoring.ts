import type { SectionSpec } from '../formSpec';
import { isTrue } from './conditions';
import { textField } from './tableRows';

// prettier-ignore
export const monitoringSection: SectionSpec = {
  key: 'monitoring',
  title: { text: 'Select what you want to use:' },
  optionalFields: true, // no label here is in brackets, yet every value is optional
  optionRow: [
    {
      kind: 'checkbox',
      id: 'commander',
      field: 'commander',
      rule: 'setCommander',
      label: 'Commander interface',
      tooltip: 'Add the Serial Commander interface: lets you send commands (target, tuning, …) over the serial port.',
      tooltipOn: 'pair-and-label',
    },
    {
      kind: 'checkbox',
      id: 'monitoring',
      field: 'monitoring',
      rule: 'setMonitoring',
      label: 'Monitoring',
      tooltip: 'Enable Serial monitoring with motor.monitor() — prints motor variables for the Arduino Serial Plotter.',
      tooltipOn: 'pair-and-label',
    },
  ],
  settings: [
    {
      when: isTrue('monitoring'),
      lines: [
        {
          items: [
            {
              ...textField('monitorvariables', 'Monitor variables (e.g. _MON_TARGET | _MON_VEL):', 'Bitmask of variables to monitor, e.g. _MON_TARGET | _MON_VEL | _MON_ANGLE. Also available: _MON_VOLT_Q, _MON_VOLT_D, _MON_CURR_Q, _MON_CURR_D.', 'monitorVariables'),
              width: '200px',
            },
            textField('monitordownsample', 'Monitor downsample:', 'Print monitor output once every N calls of monitor(). Default 100.', 'monitorDownsample'),
            textField('monitordecimals', 'Monitor decimals:', 'Number of decimal places printed. Default 4.', 'monitorDecimals'),
            textField('monitorseparator', "Monitor separator (e.g. '\\t' or ' '):", "Character between the values. Must be a C char literal including quotes, e.g. '\\t' or ' ' (default is tab).", 'monitorSeparator'),
            textField('monitorstartchar', "Monitor start char (e.g. '\\0' or '$'):", "Character printed before the values. Must be a C char literal including quotes, e.g. '$' or '\\0' (default is none).", 'monitorStartChar'),
            textField('monitorendchar', "Monitor end char (e.g. '\\0' or ';'):", "Character printed after the values. Must be a C char literal including quotes, e.g. ';' or '\\0' (default is none).", 'monitorEndChar'),
            {
              kind: 'checkbox',
              id: 'disabledebug',
              field: 'disableDebug',
              rule: 'setDisableDebug',
              label: 'Disable debug output',
              tooltip: 'Disable SimpleFOC debug output after enabling monitoring (calls SimpleFOCDebug::enable(NULL); useMonitoring() enables it by default).',
              tooltipOn: 'pair-and-label',
            },
          ],
        },
      ],
    },
  ],
};
