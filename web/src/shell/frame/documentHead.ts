import { escapeHtml } from '../../codeview/escapeHtml';
import { siteVerification } from '../site';

// The head of both served documents beyond charset, viewport and title: icons, manifest,
// colours and the online site's ownership tag.
const headTags: ReadonlyArray<readonly ['link' | 'meta', Readonly<Record<string, string>>]> = [
  ['link', { rel: 'apple-touch-icon', sizes: '180x180', href: '/images/apple-touch-icon.png' }],
  ['link', { rel: 'icon', type: 'image/png', sizes: '32x32', href: '/images/favicon-32x32.png' }],
  ['link', { rel: 'icon', type: 'image/png', sizes: '16x16', href: '/images/favicon-16x16.png' }],
  ['link', { rel: 'manifest', href: '/site.webmanifest' }],
  ['link', { rel: 'mask-icon', href: '/images/safari-pinned-tab.svg', color: '#44a8fa' }],
  ['meta', { name: 'msapplication-TileColor', content: '#da532c' }],
  ['meta', { name: 'theme-color', content: '#ffffff' }],
  ['meta', { name: siteVerification.name, content: siteVerification.content }],
];

function attributes(values: Readonly<Record<string, string>>): string {
  return Object.entries(values)
    .map(([name, value]) => ` ${name}="${escapeHtml(value)}"`)
    .join('');
}

export function documentHeadMarkup(): string {
  return headTags.map(([tag, values]) => `<${tag}${attributes(values)} />`).join('\n    ');
}
