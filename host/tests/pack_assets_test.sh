#!/usr/bin/env bash
# The packer rewrites its output only when an input changed and refuses
# inputs that would make the table ambiguous.
set -euo pipefail
packer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/dist/assets"
echo '<!doctype html>' > "$work/dist/index.html"
echo 'body{}' > "$work/dist/assets/a.css"
echo 'extra' > "$work/notes.txt"

"$packer" --dist "$work/dist" --out "$work/out.cpp" >/dev/null
first=$(stat -c %Y.%s "$work/out.cpp"); sum=$(md5sum < "$work/out.cpp")
touch -d '2001-01-01' "$work/out.cpp"; old=$(stat -c %Y "$work/out.cpp")
"$packer" --dist "$work/dist" --out "$work/out.cpp" >/dev/null
[ "$(stat -c %Y "$work/out.cpp")" = "$old" ] || fail "unchanged inputs rewrote the output"
[ "$(md5sum < "$work/out.cpp")" = "$sum" ] || fail "unchanged inputs changed the output"

echo 'body{color:red}' > "$work/dist/assets/a.css"
"$packer" --dist "$work/dist" --out "$work/out.cpp" >/dev/null
[ "$(stat -c %Y "$work/out.cpp")" != "$old" ] || fail "a changed file did not rewrite the output"
grep -q '"/assets/a.css"' "$work/out.cpp" || fail "key missing"
grep -q '"/version.json"' "$work/out.cpp" || fail "version stamp missing"

expect_refusal() {
  local what=$1; shift
  if "$packer" "$@" >/dev/null 2>"$work/err"; then fail "$what was accepted"; fi
  grep -q 'pack-assets:' "$work/err" || fail "$what gave no message"
}
expect_refusal "a second file for one key" --dist "$work/dist" --out "$work/x.cpp" --extra "/index.html=$work/notes.txt"
expect_refusal "an extra without leading slash" --dist "$work/dist" --out "$work/x.cpp" --extra "notes=$work/notes.txt"
expect_refusal "a missing folder" --dist "$work/nowhere" --out "$work/x.cpp"
cp "$work/notes.txt" "$work/dist/version.json"
expect_refusal "a page file named like the stamp" --dist "$work/dist" --out "$work/x.cpp"
rm "$work/dist/version.json" "$work/dist/index.html"
expect_refusal "a page without index" --dist "$work/dist" --out "$work/x.cpp"
[ ! -e "$work/x.cpp" ] || fail "a refused run left output behind"
echo "pack-assets: all checks passed"
