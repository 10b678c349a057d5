#!/usr/bin/env bash
# Builds the Debian package of the desktop host from a configured and built
# build folder:
#   build-deb.sh BUILD_DIR OUTPUT_DIR
# The dependencies come from dpkg-shlibdeps on the stripped executable, so
# they are exactly the libraries it links, at the versions it needs.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "$2")
# shellcheck source=/dev/null
. "$build/host/generated/identity.env"
name=$MQ_EXECUTABLE version=$MQ_VERSION author=$MQ_AUTHOR description=$MQ_DESCRIPTION
arch=$(dpkg --print-architecture)

work=$(mktemp -d -t motoquill-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --component motoquill --prefix /usr --strip >/dev/null

# dpkg-shlibdeps wants a source package around the binary it reads.
mkdir -p "$work/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "root/usr/bin/$name" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "build-deb: dpkg-shlibdeps found no dependencies"; exit 1; }
rm -rf "$work/debian"

mkdir -p "$root/DEBIAN"
cat > "$root/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: $arch
Maintainer: $author
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Recommends: librsvg2-common
Section: electronics
Priority: optional
Description: $description
 Motoquill writes a complete, ready-to-compile Arduino sketch for the
 SimpleFOC motor-control library from a form: motor, driver, position
 sensor, current sensing, motion and torque control, FOC modulation,
 monitoring and the serial Commander. It works without a network
 connection; only links to outside pages open the default browser.
CONTROL

deb=$out/${name}_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "build-deb: $deb"
