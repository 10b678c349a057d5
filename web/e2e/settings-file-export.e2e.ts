import { describe, expect, it } from 'vitest';
import { usePage } from './fixture';
import { exportFile, importFile, imported, notJson, shownMessage } from './settings-file-actions';

const { open } = usePage();

// Watches the object URLs the page makes, with the blob's media type and whether it was let go.
function watchObjectUrls(): void {
  const made: { url: string; type: string; revoked: boolean }[] = [];
  (window as unknown as { objectUrls: typeof made }).objectUrls = made;
  const create = URL.createObjectURL.bind(URL);
  const revoke = URL.revokeObjectURL.bind(URL);
  URL.createObjectURL = (blob: Blob | MediaSource) => {
    const url = create(blob);
    made.push({ url, type: blob instanceof Blob ? blob.type : '', revoked: false });
    return url;
  };
  URL.revokeObjectURL = (url: string) => {
    for (const entry of made) if (entry.url === url) entry.revoked = true;
    revoke(url);
  };
}

describe('settings export', () => {
  it('downloads the default record as simplefoc-config.json: 121 lines, two-blank indent, no final line feed', async () => {
    const page = await open({ beforeLoad: (p) => p.addInitScript(watchObjectUrls) });
    const { name, bytes } = await exportFile(page);
    expect(name).toBe('simplefoc-config.json');
    const text = bytes.toString('utf8');
    expect(Buffer.from(text, 'utf8').equals(bytes)).toBe(true);
    expect(bytes[0]).toBe(0x7b); // no byte order mark
    const lines = text.split('\n');
    expect(lines).toHaveLength(121);
    expect([lines[0], lines[1], lines[2], lines[119], lines[120]]).toEqual([
      '{',
      '  "motorType": null,',
      '  "polePairs": "",',
      '  "disableDebug": false',
      '}',
    ]);
    expect(text).not.toMatch(/\r|\n$/);
    // The whole layout is the one JSON.stringify writes with two blanks for this record.
    expect(text).toBe(JSON.stringify(JSON.parse(text), null, 2));
    const urls = await page.evaluate(() => (window as unknown as { objectUrls: unknown[] }).objectUrls);
    expect(urls).toEqual([expect.objectContaining({ type: 'application/json', revoked: true })]);
  });

  it('gives back the same record after an import of what it wrote, into a fresh page', async () => {
    const page = await open();
    await page.click('[id="bldc"]');
    await page.locator('[id="polepairs"]').fill('7');
    await page.locator('[id="phaseresistance"]').fill(' 2.5 "Ω" \\ tab\there ');
    await page.click('[id="encoder"]');
    const written = await exportFile(page);

    const fresh = await open();
    expect(await importFile(fresh, written.bytes)).toEqual(imported);
    expect((await exportFile(fresh)).bytes.equals(written.bytes)).toBe(true);
    expect(await fresh.isChecked('[id="bldc"]')).toBe(true);
    expect(await fresh.isChecked('[id="encoder"]')).toBe(true);
    expect(await fresh.inputValue('[id="phaseresistance"]')).toBe(' 2.5 "Ω" \\ tab\there ');
    expect(await fresh.locator('#code').innerText()).toContain('BLDCMotor motor = BLDCMotor(7, 2.5 "Ω" \\ tab\there);');
  });

  it('clears the message of an earlier import', async () => {
    const page = await open();
    expect(await importFile(page, '')).toEqual(notJson);
    await exportFile(page);
    expect(await shownMessage(page)).toBeUndefined();
  });
});
