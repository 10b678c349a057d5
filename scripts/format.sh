#!/usr/bin/env bash
# Formats the C++ with clang-format (.clang-format) and the TypeScript, JavaScript and CSS of
# web/ and mcp/ with prettier (.prettierrc.json, .prettierignore).
# With --check it changes nothing, lists the files that are not formatted and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

# The config is written for clang-format 14; other versions lay out some constructs differently.
clang_format=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
prettier=web/node_modules/.bin/prettier
[ -n "$clang_format" ] || { echo "format: clang-format not found (scripts/bootstrap.sh installs it)" >&2; exit 2; }
[ -x "$prettier" ] || { echo "format: $prettier not found (scripts/bootstrap.sh installs it)" >&2; exit 2; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "format: needs a git checkout to list the sources" >&2; exit 2; }

# Tracked and new files, as git sees them (every .gitignore applies), without build output,
# installed packages or generated code.
sources() {
  git ls-files --cached --others --exclude-standard -- "$@" |
    grep -Ev '(^|/)(build[^/]*|node_modules|dist|dist-ssr|generated)/' |
    while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done
}

mapfile -t cxx < <(sources '*.cpp' '*.hpp' '*.h' '*.cc' '*.inc')
mapfile -t web < <(sources 'web/*.ts' 'web/*.tsx' 'web/*.js' 'web/*.mjs' 'web/*.cjs' 'web/*.css' \
                           'mcp/*.ts' 'mcp/*.tsx' 'mcp/*.js' 'mcp/*.mjs' 'mcp/*.cjs' 'mcp/*.css')

if ! $check; then
  ((${#cxx[@]} == 0)) || "$clang_format" -i -- "${cxx[@]}"
  ((${#web[@]} == 0)) || "$prettier" --write --log-level warn -- "${web[@]}"
  exit 0
fi

unformatted=()
for f in "${cxx[@]}"; do
  "$clang_format" -- "$f" | cmp -s - "$f" || unformatted+=("$f")
done
if ((${#web[@]})); then
  # --list-different exits 1 when it lists a file; any other status is an error of its own.
  status=0
  listed=$("$prettier" --list-different -- "${web[@]}") || status=$?
  ((status <= 1)) || exit "$status"
  [ -z "$listed" ] || mapfile -t -O "${#unformatted[@]}" unformatted <<<"$listed"
fi
if ((${#unformatted[@]})); then
  echo "format-check: not formatted (run 'make format'):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
