import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { channelUrl, donateUrl, siteBase, sourceUrl } from '../src/shell/site';
import { usePage } from './fixture';

const { open } = usePage();

const asDesktopHost = (page: Page): Promise<unknown> =>
  page.addInitScript(() => Object.defineProperty(window, '__HOST_INTERNALS__', { value: Object.freeze({ invoke() {} }) }));

interface LinkView {
  text: string;
  href: string | null;
  target: string | null;
  rel: string | null;
  download: string | null;
}

function links(page: Page, selector: string): Promise<LinkView[]> {
  return page.$$eval(selector, (anchors) =>
    anchors.map((a) => ({
      text: (a as HTMLElement).innerText,
      href: a.getAttribute('href'),
      target: a.getAttribute('target'),
      rel: a.getAttribute('rel'),
      download: a.getAttribute('download'),
    })),
  );
}

const style = (page: Page, selector: string, ...properties: string[]): Promise<string[]> =>
  page
    .locator(selector)
    .first()
    .evaluate((el, names) => names.map((name) => getComputedStyle(el).getPropertyValue(name)), properties);

const outside = { target: '_blank', rel: 'noopener noreferrer', download: null };

const downloadLink: LinkView = {
  text: 'Download the Motoquill for offline use (Windows .exe). ',
  href: `${siteBase}/Motoquill.exe`,
  target: null,
  rel: null,
  download: '',
};
const assistantsLink: LinkView = {
  text: 'Motoquill is also available as an MCP server so your assistant can generate the code for you.',
  href: `${siteBase}/llms.txt`,
  ...outside,
};
const previousVersionLink: LinkView = {
  text: 'Looking for the previous version? Switch to Motoquill V1.',
  href: `${siteBase}/v1/`,
  target: null,
  rel: null,
  download: null,
};

describe('intro', () => {
  it('heads the page with the product and maker links and the welcome text', async () => {
    const page = await open();
    expect(await page.locator('.intro h1').innerText()).toBe('Motoquill by Larkfield Labs ');
    expect(await links(page, '.intro h1 a')).toEqual([
      { text: 'Motoquill', href: sourceUrl, ...outside },
      { text: 'Larkfield Labs ', href: channelUrl, ...outside },
    ]);
    const clip = page.locator('.intro h1 a img');
    expect([await clip.getAttribute('src'), await clip.getAttribute('alt')]).toEqual(['images/paperclip.svg', 'link']);
    expect(await style(page, '.intro h1 a img', 'height', 'vertical-align', 'top')).toEqual(['24px', 'middle', '-2px']);
    const welcome = page.locator('.intro > p');
    expect(await welcome.innerText()).toBe(
      'Welcome! Generate ready-to-use Arduino code for your SimpleFOC motor setup by filling in the options below. Fields in (parentheses) are optional.',
    );
    expect(await style(page, '.intro > p', 'margin-top', 'margin-right', 'margin-bottom', 'margin-left')).toEqual([
      '0px',
      '0px',
      '10px',
      '0px',
    ]);
  });

  it('accents the same inner part of every product name it writes', async () => {
    const page = await open();
    const names = await page.$$eval('.intro a', (anchors) =>
      anchors.filter((a) => a.textContent?.includes('Motoquill')).map((a) => Array.from(a.querySelectorAll('.zest'), (z) => z.textContent)),
    );
    expect(names).toEqual([['quill'], ['quill'], ['quill'], ['quill']]);
    expect(await style(page, '.intro h1 .zest', 'color')).toEqual(['rgb(0, 153, 218)']);
    expect(await style(page, '.intro h1 a', 'color')).toEqual(['rgb(26, 26, 26)']);
  });

  it('shows three links under the welcome text in a browser', async () => {
    const page = await open();
    expect(await links(page, '.intro .download a')).toEqual([downloadLink, assistantsLink, previousVersionLink]);
    const icon = page.locator('.download img');
    expect([await icon.getAttribute('src'), await icon.getAttribute('alt')]).toEqual(['images/download.svg', 'download']);
    expect(await style(page, '.download img', 'height', 'vertical-align', 'top')).toEqual(['16px', 'middle', '-2px']);
  });

  it('drops the download link inside the desktop host, which the served markup still holds', async () => {
    const page = await open({ beforeLoad: asDesktopHost });
    expect(await links(page, '.intro .download a')).toEqual([assistantsLink, previousVersionLink]);
    expect(await page.locator('.intro .download > p').count()).toBe(2);
    const served = await (await page.request.get(page.url())).text();
    expect(served).toContain(`href="${siteBase}/Motoquill.exe"`);
  });
});

describe('feedback form', () => {
  const feedbackUrlPattern = 'https://formspree.io/**';

  it('is a form posting the one field "message" to the form service', async () => {
    const page = await open();
    const card = page.locator('[data-block="feedback"]');
    expect(await card.getAttribute('class')).toBe('section-card');
    expect(await card.locator('form').evaluate((f: HTMLFormElement) => [f.getAttribute('action'), f.method])).toEqual([
      'https://formspree.io/f/motoquill',
      'post',
    ]);
    expect(await card.locator('form').innerText()).toContain('Please leave your suggestion or the mistake you found here:');
    const area = page.locator('textarea#message');
    expect([await area.getAttribute('name'), await area.getAttribute('aria-label')]).toEqual(['message', 'Feedback message']);
    expect(await style(page, '.feedback', 'margin-top')).toEqual(['20px']);

    const posted: { method: string; body: string | null }[] = [];
    await page.route(feedbackUrlPattern, (route) => {
      posted.push({ method: route.request().method(), body: route.request().postData() });
      return route.fulfill({ status: 200, contentType: 'text/html', body: '<p>Thanks!</p>' });
    });
    await area.fill('The Kv label & 50% more');
    await Promise.all([page.waitForURL('https://formspree.io/f/motoquill'), page.click('button.send-btn')]);
    expect(posted).toEqual([{ method: 'POST', body: 'message=The+Kv+label+%26+50%25+more' }]);
  });

  // The form asks at the moment of submission, whenever the host's global appeared.
  it.each([
    ['defined before the page scripts', true],
    ['defined after the page started', false],
  ])('sends nothing inside the desktop host (global %s): it shows the notice and keeps the text', async (_, early) => {
    const page = await open(early ? { beforeLoad: asDesktopHost } : {});
    if (!early) await page.evaluate(() => Object.defineProperty(window, '__HOST_INTERNALS__', { value: {} }));
    const requests: string[] = [];
    await page.route(feedbackUrlPattern, (route) => {
      requests.push(route.request().url());
      return route.abort();
    });
    const alerts: string[] = [];
    page.on('dialog', (dialog) => {
      alerts.push(`${dialog.type()}: ${dialog.message()}`);
      void dialog.accept();
    });
    const address = page.url();
    await page.locator('textarea#message').fill('Works offline too?');
    await page.click('button.send-btn');
    await page.waitForTimeout(200);
    expect(alerts).toEqual([
      `alert: Sending feedback needs an internet connection. Please use the online version at ${siteBase}/ or open the feedback form in your browser.`,
    ]);
    expect(requests).toEqual([]);
    expect(page.url()).toBe(address);
    expect(await page.locator('textarea#message').inputValue()).toBe('Works offline too?');
  });
});

describe('donation button and notices line', () => {
  it('links the donation picture, 36px high in its yellow frame, also in a narrow window', async () => {
    const page = await open({ context: { viewport: { width: 360, height: 700 } } });
    expect(await links(page, '[data-block="donation"] a')).toEqual([{ text: '', href: donateUrl, ...outside }]);
    const picture = '[data-block="donation"] img';
    expect(await page.locator(picture).evaluate((img) => [img.className, img.getAttribute('src'), img.getAttribute('alt')])).toEqual([
      'donate-btn-img',
      'images/paypal.png',
      'paypal',
    ]);
    expect(
      await style(page, picture, 'height', 'padding-top', 'background-color', 'border-top-left-radius', 'margin-top', 'margin-right'),
    ).toEqual(['36px', '12px', 'rgb(254, 196, 83)', '8px', '10px', '10px']);
    expect(await style(page, '[data-block="donation"]', 'margin-top')).toEqual(['10px']);
  });

  it('links both notices documents of the page origin in small muted type', async () => {
    const page = await open();
    expect(await page.locator('[data-block="notices"]').innerText()).toBe(
      'Third-party notices and licenses · Desktop app notices and licenses',
    );
    expect(await links(page, '[data-block="notices"] a')).toEqual([
      { text: 'Third-party notices and licenses', href: '/THIRD-PARTY-NOTICES.txt', ...outside },
      { text: 'Desktop app notices and licenses', href: '/THIRD-PARTY-NOTICES-DESKTOP.txt', ...outside },
    ]);
    expect(await style(page, '[data-block="notices"]', 'margin-top', 'margin-bottom', 'font-size', 'color')).toEqual([
      '16px',
      '0px',
      '13px',
      'rgb(136, 136, 136)',
    ]);
  });
});
