import { expect, it } from 'vitest';
import { loadCoreForTests } from '../settings/coreForTests.testutil';
import { docsBase } from './site';

it('links the section titles to the same documentation base as the sketch comments', async () => {
  const core = await loadCoreForTests();
  core.rule('selectMotorType', 'bldc');
  core.rule('selectSensorType', 'encoder');
  const docsLinks = core.generate().match(/https?:\/\/\S+?(?=\/encoder#)/g);
  expect(docsLinks).toEqual([docsBase]);
});
