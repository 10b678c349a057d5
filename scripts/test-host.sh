#!/usr/bin/env bash
# Window tests of the desktop host: the real application in a real window
# under Xvfb, driven through WebKitWebDriver and real X input, with a stub
# default handler in a throw-away XDG environment. Where the machine allows,
# it all runs in a network namespace that has only loopback, so the page
# provably renders offline.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true  # the rest: names of single tests, e.g. test_window.PageTest
binary=$(realpath "$build/bin/motoquill")
[ -x "$binary" ] || { echo "test-host: $binary is not built"; exit 1; }
for tool in xvfb-run WebKitWebDriver xdotool xprop xclip import python3; do
  command -v "$tool" >/dev/null || { echo "test-host: $tool is missing (scripts/bootstrap.sh installs it)"; exit 1; }
done

logs=$(mktemp -d -t motoquill-host-logs.XXXXXX)
export MOTOQUILL_BINARY=$binary MOTOQUILL_TEST_LOGS=$logs
export MOTOQUILL_DRAG_SOURCE=$(realpath "$build/host/motoquill-drag-source")
run_tests() {
  timeout 600 xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
    python3 host/tests/window/run_window_tests.py "$@"
}

status=0
if [ "${MOTOQUILL_HOST_NETNS:-1}" = 1 ] && unshare --net true 2>/dev/null && command -v ip >/dev/null; then
  echo "test-host: window tests offline (network namespace with loopback only)"
  export -f run_tests
  unshare --net bash -c 'ip link set lo up && run_tests "$@"' bash "$@" || status=$?
else
  echo "test-host: window tests (no network namespace here: the machine's network stays reachable)"
  run_tests "$@" || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "test-host: logs of WebKitWebDriver and the host in $logs"
else
  rm -rf "$logs"
fi
exit "$status"
