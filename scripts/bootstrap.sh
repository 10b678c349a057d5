#!/usr/bin/env bash
# Installs what the build and the tests need, and nothing that is already there.
# Safe to run again and again: every step checks first.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian packages, by the tool or library each one brings.
packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev            # libFuzzer and the sanitizers
  clang-format clang-tidy             # make format, make format-check, make tidy
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libbrotli-dev brotli
  emscripten
  chromium xvfb xauth
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  dpkg-dev fakeroot desktop-file-utils
  xdotool x11-utils xclip python3 iproute2   # the host's window tests: real input, size hints, clipboard, offline netns
  imagemagick                         # the window tests read pixels where WebDriver cannot look
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi   # the window tests listen on the accessibility bus
  bubblewrap xdg-dbus-proxy           # the web process's sandbox
  gcc-avr avr-libc arduino-core-avr   # compiling generated sketches against the motor library
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js may come from elsewhere with its own npm, which Debian's npm package would conflict
# with: ask for the commands, not the packages.
command -v node >/dev/null && command -v npm >/dev/null || missing+=(nodejs npm)

if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The npm packages of a folder, from its committed lock file; again only when the lock changed.
# (npm's default log level is named: mcp/.npmrc silences npm for the sake of `npm start`.)
npm_ci() {
  local dir=$1 stamp=$1/node_modules/.motoquill-lock
  [ -f "$dir/package-lock.json" ] || return 0
  if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
    echo "bootstrap: npm ci in $dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=notice)
    cp "$dir/package-lock.json" "$stamp"
  fi
}
npm_ci web   # the page
npm_ci mcp   # the companion MCP server

# SimpleFOC 2.4.0, which the sketch compile check builds against: SIMPLEFOC_DIR, the copy beside
# the repository, or else the release fetched into the build folder, kept only when its src/,
# LICENSE and library.properties match this digest.
simplefoc_digest=4a287c4e16a94b1e53d9672357294d38798a8d490df314c9922e318891429bf5
simplefoc=${BUILD:-build}/simplefoc-2.4.0
if [ -z "${SIMPLEFOC_DIR:-}" ] && [ ! -d ../shared/simplefoc-2.4.0 ] && [ ! -d "$simplefoc" ]; then
  echo "bootstrap: fetching SimpleFOC v2.4.0"
  tmp=$(mktemp -d)
  if git clone -q -c advice.detachedHead=false --depth 1 --branch v2.4.0 https://github.com/simplefoc/Arduino-FOC.git "$tmp" &&
     [ "$(cd "$tmp" && find src LICENSE library.properties -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)" = "$simplefoc_digest" ]; then
    mkdir -p "$simplefoc" && mv "$tmp/src" "$tmp/LICENSE" "$tmp/library.properties" "$simplefoc/"
  else
    echo "bootstrap: could not fetch a SimpleFOC v2.4.0 that matches its pinned digest; the sketch compile check will fail"
  fi
  rm -rf "$tmp"
fi
