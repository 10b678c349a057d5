import type { Emitter } from 'highlight.js';
import { escapeHtml } from './escapeHtml';

// The engine calls these besides the typed Emitter methods.
interface EngineEmitter extends Emitter {
  openNode(scope: string): void;
  closeNode(): void;
}

// The engine's own emitter builds a token tree and walks it into markup once highlighting is
// done; this one writes the same markup as it goes, so each token costs one string append.
// Like the tree, it wraps a node only when its scope is non-empty, ignores a close with no
// open node, and closes whatever is still open at the end.
export class MarkupEmitter implements EngineEmitter {
  private markup = '';
  private readonly open: boolean[] = [];
  private readonly classPrefix: string;
  private readonly spanStarts: Map<string, string>;

  constructor(options: { classPrefix: string }) {
    this.classPrefix = options.classPrefix;
    this.spanStarts = spanStartsFor(this.classPrefix);
  }

  addText(text: string): void {
    this.markup += escapeHtml(text);
  }

  startScope(scope: string): void {
    this.openNode(scope);
  }

  endScope(): void {
    this.closeNode();
  }

  openNode(scope: string): void {
    const wraps = Boolean(scope);
    this.open.push(wraps);
    if (wraps) this.markup += this.spanStart(scope);
  }

  closeNode(): void {
    if (this.open.length > 0 && this.open.pop()) this.markup += '</span>';
  }

  __addSublanguage(emitter: Emitter, subLanguageName: string): void {
    if (subLanguageName) this.markup += this.spanStart(`language:${subLanguageName}`);
    this.markup += emitter.toHTML();
    if (subLanguageName) this.markup += '</span>';
  }

  finalize(): void {
    while (this.open.length > 0) this.closeNode();
  }

  toHTML(): string {
    return this.markup;
  }

  private spanStart(scope: string): string {
    let tag = this.spanStarts.get(scope);
    if (tag === undefined) {
      tag = `<span class="${cssClass(scope, this.classPrefix)}">`;
      this.spanStarts.set(scope, tag);
    }
    return tag;
  }
}

// Scopes are few and recur on every keystroke, so each opening tag is built once per prefix.
const spanStartsByPrefix = new Map<string, Map<string, string>>();

function spanStartsFor(classPrefix: string): Map<string, string> {
  let tags = spanStartsByPrefix.get(classPrefix);
  if (!tags) {
    tags = new Map();
    spanStartsByPrefix.set(classPrefix, tags);
  }
  return tags;
}

// The engine's naming: "language:x" becomes "language-x"; "a.b.c" becomes the prefixed first
// part followed by each further part with as many underscores as its position.
function cssClass(scope: string, classPrefix: string): string {
  if (scope.startsWith('language:')) return scope.replace('language:', 'language-');
  const [first, ...rest] = scope.split('.');
  return [`${classPrefix}${first}`, ...rest.map((part, i) => `${part}${'_'.repeat(i + 1)}`)].join(' ');
}
