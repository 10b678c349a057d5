import { describe, expect, it } from 'vitest';
import { choiceOptions, holds, predicateNames, type RecordReader } from '../../web/src/form/model';
import { conditionsText, predicateConditions } from '../src/conditionText';
import { loadCore } from '../src/loadCore';
import { coreWasmDir } from '../vite.config';

describe("the predicates' conditions", () => {
  it("hold exactly where the core's predicates hold, for every choice of the fields they read", async () => {
    const core = await loadCore(`${coreWasmDir}/motoquill-core.wasm`);
    const withNull = (ids: readonly string[]) => [null, ...ids];
    for (const motorType of withNull(choiceOptions.motorType))
      for (const sensorType of withNull(choiceOptions.sensorType))
        for (const currentBoard of choiceOptions.currentBoard)
          for (const currentSenseType of withNull(choiceOptions.currentSenseType)) {
            const file = { motorType, driverBoard: 'other', sensorType, currentBoard, currentSenseType };
            expect(core.restoreText(JSON.stringify(file)).status).toBe('imported');
            const values = core.values();
            const predicates = core.predicates();
            const read: RecordReader = { field: (name) => values[name] ?? null, predicate: (name) => predicates[name] };
            for (const name of predicateNames)
              expect(holds(predicateConditions[name], read), `${name} of ${JSON.stringify(file)}`).toBe(predicates[name]);
          }
  });

  it('are said in the words of the arguments, bracketed where they nest', () => {
    expect(conditionsText([{ op: 'is', predicate: 'hasSensor' }])).toBe('sensorType is set and sensorType is not "nones"');
    expect(
      conditionsText([
        { op: 'is', predicate: 'hasMotor' },
        { op: 'is', predicate: 'hasCurrentSense' },
      ]),
    ).toBe('motorType is set and (currentBoard is not "other" or currentSenseType is one of "inline", "lowside")');
  });
});
