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
  librsvg2-bin fonts-dejavu-core optipng   # web/art/render.sh: the page's pictures from their sources
  python3-yaml                        # reading the sketch project files that projects carry
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64   # the Windows host (make windows)
  wine wine64                         # the Windows host's tests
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
  # Another installation may hold the package lock for a while: wait for it.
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

# SimpleFOC 2.4.0 for the optional check that links the sketches against the real library (the
# check of every sketch against our declarations needs no copy). SIMPLEFOC_DIR names a copy of
# one's own; else the v2.4.0 release is fetched once into the build folder and kept only when
# its src/, LICENSE and library.properties match this digest. One short, bounded attempt: a
# machine without the network must not wait, so a failure leaves a note and the next runs do
# not try again until the note is deleted.
simplefoc_digest=4a287c4e16a94b1e53d9672357294d38798a8d490df314c9922e318891429bf5
simplefoc=${BUILD:-build}/simplefoc-2.4.0
simplefoc_note=$simplefoc.not-fetched
if [ -z "${SIMPLEFOC_DIR:-}" ] && [ ! -d "$simplefoc" ] && [ ! -f "$simplefoc_note" ]; then
  tmp=$(mktemp -d)
  if GIT_TERMINAL_PROMPT=0 timeout 45 git -c http.lowSpeedLimit=1000 -c http.lowSpeedTime=10 clone -q \
       -c advice.detachedHead=false --depth 1 --branch v2.4.0 https://github.com/simplefoc/Arduino-FOC.git "$tmp/foc" \
       2>/dev/null &&
     [ "$(cd "$tmp/foc" && find src LICENSE library.properties -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)" = "$simplefoc_digest" ]; then
    mkdir -p "$simplefoc" && mv "$tmp/foc/src" "$tmp/foc/LICENSE" "$tmp/foc/library.properties" "$simplefoc/"
    echo "bootstrap: fetched SimpleFOC v2.4.0 (digest verified) for the check against the real library"
  else
    mkdir -p "$(dirname "$simplefoc_note")"
    echo "SimpleFOC v2.4.0 could not be fetched or did not match its digest on $(date -u +%F); delete this file to try again" >"$simplefoc_note"
    echo "bootstrap: no SimpleFOC v2.4.0 fetched (no network, or not the pinned release); the check against the real library will not run (set SIMPLEFOC_DIR, or delete $simplefoc_note to fetch again)"
  fi
  rm -rf "$tmp"
fi

# The Windows host's inputs, kept in the Windows build folder and never in the repository:
# the WebView2 SDK (its header and licence) from NuGet at the version pinned in
# host/windows/webview2-sdk.csproj, and Brotli's C sources from Debian's source package
# (the release Debian ships as libbrotli; apt checks it against the archive's signed index),
# which the cross compiler builds.
windows=${WINDOWS_BUILD:-build-windows}
sdk_version=$(sed -n 's/.*Include="Microsoft.Web.WebView2" Version="\([^"]*\)".*/\1/p' host/windows/webview2-sdk.csproj)
if [ ! -f "$windows/nuget/microsoft.web.webview2/$sdk_version/build/native/include/WebView2.h" ]; then
  if command -v dotnet >/dev/null; then
    echo "bootstrap: restoring the WebView2 SDK $sdk_version (NuGet)"
    mkdir -p "$windows/sdk-restore"
    cp host/windows/webview2-sdk.csproj "$windows/sdk-restore/"
    DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 \
      dotnet restore "$windows/sdk-restore/webview2-sdk.csproj" --packages "$(realpath "$windows")/nuget" -v quiet ||
      echo "bootstrap: the WebView2 SDK could not be restored; make windows will fail"
  else
    echo "bootstrap: dotnet is missing, so the WebView2 SDK cannot be restored; make windows will fail"
  fi
fi
if [ ! -f "$windows/brotli-src/c/dec/decode.c" ]; then
  echo "bootstrap: fetching Brotli's Debian source package for the Windows host"
  apt_dir=$(realpath -m "$windows/apt")
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$windows/brotli-src"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    >"$apt_dir/sources.list"
  apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
               -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
  if apt-get "${apt_private[@]}" update -qq && (cd "$apt_dir" && apt-get "${apt_private[@]}" source --download-only -qq brotli); then
    tar -xzf "$apt_dir"/brotli_*.orig.tar.gz --strip-components=1 -C "$windows/brotli-src"
  else
    echo "bootstrap: Brotli's source package could not be fetched; make windows will fail"
  fi
fi
