import type { BenchPage } from './targets';

// The page's document as it stands, without its scripts (and preloads), to be served again as
// a floor's page; `withoutValues` also empties the code element and the fields' value attributes,
// for a floor that puts them in itself.
export const scriptlessSnapshot = (page: BenchPage, withoutValues: boolean): Promise<string> =>
  page.evaluate((emptied) => {
    const copy = document.documentElement.cloneNode(true) as HTMLElement;
    for (const element of copy.querySelectorAll('script, link[rel="modulepreload"], link[rel="preload"]')) element.remove();
    if (emptied) {
      copy.querySelector('#code code')?.replaceChildren();
      for (const field of Array.from(copy.querySelectorAll('input'))) field.removeAttribute('value');
    }
    return `<!doctype html>${copy.outerHTML}`;
  }, withoutValues);

// A value as a script literal in a page: JSON, with no "<" that could close the script.
export const scriptLiteral = (value: unknown): string => JSON.stringify(value).replace(/</g, '\\u003c');
