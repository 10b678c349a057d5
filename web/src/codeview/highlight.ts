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

// Markup for the code element: escaped text with token spans, or the escaped text alone when
// the grammar declares a lexeme illegal or the engine fails in any way.
export function highlightCpp(text: string): string {
  try {
    const result = engine.highlight(text, { language: cppLanguageName, ignoreIllegals: false });
    if (result.illegal || result.errorRaised) return escapeHtml(text);
    return result.value;
  } catch {
    return escapeHtml(text);
  }
}

export function cppLanguageInfo(): { name: string | undefined; aliases: string[] } {
  const language = engine.getLanguage(cppLanguageName);
  return { name: language?.name, aliases: language?.aliases ?? [] };
}

export function languageForAlias(alias: string): string | undefined {
  return engine.getLanguage(alias)?.name;
}
