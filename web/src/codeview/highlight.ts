import hljs from 'highlight.js/lib/core';
import { cppLanguage, cppLanguageName } from './cppGrammar';
import { escapeHtml } from './escapeHtml';
import { MarkupEmitter } from './markupEmitter';

export const tokenClassPrefix = 'marq-';

// A private engine instance: nothing else on the page can change its options or languages.
const engine = hljs.newInstance();
engine.configure({ classPrefix: tokenClassPrefix, __emitter: MarkupEmitter });

export function registerCppGrammar(): void {
  engine.registerLanguage(cppLanguageName, cppLanguage);
}

registerCppGrammar();

// One run of the engine over a text: its markup, whether it failed (an illegal lexeme or any
// error of the engine), and whether it ended with no mode open.
export interface HighlightRun {
  readonly markup: string;
  readonly failed: boolean;
  readonly closed: boolean;
}

export function highlightRun(text: string): HighlightRun {
  try {
    const result = engine.highlight(text, { language: cppLanguageName, ignoreIllegals: false });
    if (result.illegal || result.errorRaised) return { markup: '', failed: true, closed: false };
    // On success the engine hands back its stack of open modes, the language's root first.
    const stack = result._top;
    return { markup: result.value, failed: false, closed: Array.isArray(stack) && stack.length === 1 };
  } catch {
    return { markup: '', failed: true, closed: false };
  }
}

// Markup for the code element: escaped text with token spans, or the escaped text alone when
// the grammar declares a lexeme illegal or the engine fails in any way.
export function highlightCpp(text: string): string {
  const run = highlightRun(text);
  return run.failed ? escapeHtml(text) : run.markup;
}

export function cppLanguageInfo(): { name: string | undefined; aliases: string[] } {
  const language = engine.getLanguage(cppLanguageName);
  return { name: language?.name, aliases: language?.aliases ?? [] };
}

export function languageForAlias(alias: string): string | undefined {
  return engine.getLanguage(alias)?.name;
}
