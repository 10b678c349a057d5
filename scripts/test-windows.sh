#!/usr/bin/env bash
# Tests of the Windows application under Wine and Xvfb: the host's portable
# unit tests and the WebView2 glue against fake objects (GoogleTest, built for
# Windows), the document scripts in Chromium, then the real Motoquill.exe. Wine's prefix is private to the build
# folder and made once (wineboot is slow the first time).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-windows}")
for file in Motoquill.exe motoquill-host-tests.exe motoquill-webview2-tests.exe motoquill-window-probe.exe \
            motoquill-document-scripts.exe motoquill-page-host.exe; do
  [ -f "$build/bin/$file" ] || { echo "test-windows: $build/bin/$file is not built (make windows)"; exit 1; }
done
[ -f "$build/test-dlls/motoquill-planted-dll.dll" ] ||
  { echo "test-windows: $build/test-dlls/motoquill-planted-dll.dll is not built (make windows)"; exit 1; }
for tool in wine wineboot wineserver xvfb-run import python3 x86_64-w64-mingw32-objdump node chromium; do
  command -v "$tool" >/dev/null || { echo "test-windows: $tool is missing (scripts/bootstrap.sh installs it)"; exit 1; }
done

export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers: nothing here needs .NET or Wine's own HTML engine.
export WINEDLLOVERRIDES="mscoree,mshtml="
export MOTOQUILL_WINDOWS_BIN=$build/bin MOTOQUILL_WINDOWS_SHOTS=$build/test-shots
export MOTOQUILL_WINDOWS_TEST_DLLS=$build/test-dlls
mkdir -p "$MOTOQUILL_WINDOWS_SHOTS"

if [ "${2:-}" = --inside-xvfb ]; then
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "test-windows: creating the Wine prefix (once)"
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  status=0
  for suite in motoquill-host-tests motoquill-webview2-tests; do
    echo "test-windows: $suite.exe under Wine"
    wine "$MOTOQUILL_WINDOWS_BIN/$suite.exe" --gtest_brief=1 || status=1
  done
  # The document scripts as the host adds them, run in Chromium (WebView2's engine).
  echo "test-windows: the document scripts in Chromium"
  token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  wine "$MOTOQUILL_WINDOWS_BIN/motoquill-document-scripts.exe" "$token" >"$build/document-scripts.json" || status=1
  MOTOQUILL_DOCUMENT_SCRIPTS=$build/document-scripts.json MOTOQUILL_DOCUMENT_TOKEN=$token \
    node --test host/tests/windows/document_scripts.test.mjs || status=1
  # The real page as the host serves it, in Chromium, with the host's own answers and scripts.
  echo "test-windows: the real page in Chromium"
  node --test host/tests/windows/real_page.test.mjs || status=1
  echo "test-windows: Motoquill.exe under Wine"
  python3 host/tests/windows/test_motoquill_exe.py || status=1
  wineserver -k || true
  exit $status
fi
# The screen has room for the window at 144 DPI.
timeout 1200 xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" "$0" "$build" --inside-xvfb
