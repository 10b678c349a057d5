import type { JSX } from 'solid-js';
import { Page } from '../Page';
import { ErrorPage } from './ErrorPage';

// The only address with a page is the root (the page's base path is empty).
export const pageAddress = '/';

// What the not-found document shows where it is opened.
export function PageAtAddress(props: { pathname: string }): JSX.Element {
  return props.pathname === pageAddress ? <Page /> : <ErrorPage status={404} message="Not Found" />;
}
