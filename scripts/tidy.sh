#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the C++ files of the native build, with the build's own
# compiler flags from BUILD/compile_commands.json; fails when any check warns.
# usage: scripts/tidy.sh [BUILD] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}
clang_tidy=${CLANG_TIDY:-$(command -v clang-tidy-14 || command -v clang-tidy || true)}
[ -n "$clang_tidy" ] || { echo "tidy: clang-tidy not found (scripts/bootstrap.sh installs it)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json (run make configure)" >&2; exit 2; }

# The sources the build compiles, without the code it generates into the build folder.
mapfile -t files < <(python3 - "$build" <<'PY'
import json, os, sys
build = os.path.realpath(sys.argv[1])
entries = json.load(open(os.path.join(build, "compile_commands.json")))
paths = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in entries}
for p in sorted(paths):
    if not p.startswith(build + os.sep):
        print(os.path.relpath(p))
PY
)
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$jobs" "$clang_tidy" -p "$build" --quiet --warnings-as-errors='*'
