// Word lists of the C++ grammar, matched case-sensitively as whole runs of word characters.
// Where one word could stand in several lists, the later of type, keyword, literal, built_in
// wins; false, nullptr and true are therefore kept out of the keyword list.

// prettier-ignore
export const typeWords = [
  'bool', 'char', 'char16_t', 'char32_t', 'char8_t', 'double', 'float', 'int', 'long', 'short',
  'void', 'wchar_t', 'unsigned', 'signed', 'const', 'static',
] as const;

// prettier-ignore
export const keywordWords = [
  'alignas', 'alignof', 'and', 'and_eq', 'asm', 'atomic_cancel', 'atomic_commit',
  'atomic_noexcept', 'auto', 'bitand', 'bitor', 'break', 'case', 'catch', 'class', 'co_await',
  'co_return', 'co_yield', 'compl', 'concept', 'const_cast', 'consteval', 'constexpr',
  'constinit', 'continue', 'decltype', 'default', 'delete', 'do', 'dynamic_cast', 'else', 'enum',
  'explicit', 'export', 'extern', 'final', 'for', 'friend', 'goto', 'if', 'import', 'inline',
  'module', 'mutable', 'namespace', 'new', 'noexcept', 'not', 'not_eq', 'operator', 'or', 'or_eq',
  'override', 'private', 'protected', 'public', 'reflexpr', 'register', 'reinterpret_cast',
  'requires', 'return', 'sizeof', 'static_assert', 'static_cast', 'struct', 'switch',
  'synchronized', 'template', 'this', 'thread_local', 'throw', 'transaction_safe',
  'transaction_safe_dynamic', 'try', 'typedef', 'typeid', 'typename', 'union', 'using',
  'virtual', 'volatile', 'while', 'xor', 'xor_eq',
] as const;

export const literalWords = ['NULL', 'false', 'nullopt', 'nullptr', 'true'] as const;

export const builtInWords = ['_Pragma'] as const;

// Valid only inside a preprocessor line.
// prettier-ignore
export const directiveWords = [
  'if', 'else', 'elif', 'endif', 'define', 'undef', 'warning', 'error', 'line', 'pragma',
  '_Pragma', 'ifdef', 'ifndef', 'include',
] as const;

// Containers whose template arguments open a region of their own.
// prettier-ignore
export const templateContainerWords = [
  'deque', 'list', 'queue', 'priority_queue', 'pair', 'stack', 'vector', 'map', 'set', 'bitset',
  'multiset', 'multimap', 'unordered_map', 'unordered_set', 'unordered_multiset',
  'unordered_multimap', 'array', 'tuple', 'optional', 'variant', 'function', 'flat_map',
  'flat_set',
] as const;

// Words that may not open a call: they are statements or operators followed by "(".
export const nonCallPrefixes = ['decltype', 'if', 'for', 'switch', 'while'] as const;

export const docTagWords = ['TODO', 'FIXME', 'NOTE', 'BUG', 'OPTIMIZE', 'HACK', 'XXX'] as const;

// Object order is the precedence order: the engine lets a later class overwrite an earlier one.
export const cppKeywordTable = {
  type: [...typeWords],
  keyword: [...keywordWords],
  literal: [...literalWords],
  built_in: [...builtInWords],
};

export const directiveKeywordTable = { keyword: [...directiveWords] };
