#!/usr/bin/env bash
# `make run`: opens the Motoquill window from a build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make run: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the Motoquill window cannot open."
  echo "make run: run 'make serve' to open the same page in a browser instead."
  exit 1
fi
exec "$build/bin/motoquill"
