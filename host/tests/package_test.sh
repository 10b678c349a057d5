#!/usr/bin/env bash
# The Debian package holds the program, its desktop entry, icon and notices,
# depends on the libraries the program links, and its program starts.
set -euo pipefail
builder=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$builder" "$build" "$work" >/dev/null
deb=$(ls "$work"/motoquill_"$version"_*.deb)
info=$(dpkg-deb --info "$deb")
depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libgtk-3-0 libwebkit2gtk-4.1-0 libjavascriptcoregtk-4.1-0 libglib2.0-0 libbrotli1 libsoup-3.0-0; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
grep -q "^ Description: Motoquill - offline code generator for the SimpleFOC library$" <<<"$info" || fail "description"
grep -q "^ Maintainer: Larkfield Labs$" <<<"$info" || fail "maintainer"

contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/motoquill ./usr/share/applications/com.larkfieldlabs.motoquill.desktop \
            ./usr/share/icons/hicolor/scalable/apps/com.larkfieldlabs.motoquill.svg \
            ./usr/share/doc/motoquill/copyright ./usr/share/doc/motoquill/THIRD-PARTY-NOTICES-DESKTOP.txt; do
  grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done
grep -q "root/root" <<<"$contents" || fail "files not owned by root"

dpkg-deb --extract "$deb" "$work/root"
binary=$work/root/usr/bin/motoquill
! readelf -S "$binary" | grep -q '\.symtab' || fail "binary not stripped"
[ "$("$binary" --version)" = "Motoquill $version" ] || fail "packaged binary does not start"
echo "package: $(basename "$deb") checked ($(stat -c %s "$binary") bytes of program)"
