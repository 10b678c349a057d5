#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 root (debootstrap, minbase)
# with apt, which must find every dependency from the package's own Depends,
# then starts the installed program there in a window on an Xvfb display of
# this machine and takes a screenshot.
#   check-fresh-install.sh PACKAGE.deb SCREENSHOT.png [ROOT]
# Needs root, debootstrap and Debian's mirror; downloads a few hundred MB.
set -euo pipefail
deb=$(realpath "$1")
shot=$(realpath -m "$2")
root=${3:-$(mktemp -d -t motoquill-fresh.XXXXXX)}
mirror=${MOTOQUILL_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
cat > "$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
SOURCES

mounts=()
cleanup() {
  for ((i=${#mounts[@]}-1; i>=0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for dir in proc sys dev; do
  mount --bind "/$dir" "$root/$dir"; mounts+=("$root/$dir")
done

cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -qq "/tmp/$(basename "$deb")"
echo "fresh-install: $(chroot "$root" dpkg-query -W -f='${Package} ${Version} ${Status}' motoquill)"
chroot "$root" motoquill --version

# The window: the display is this machine's, its socket shared into the root.
display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp &
xvfb=$!
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"; mounts+=("$root/tmp/.X11-unix")
chroot "$root" env DISPLAY="$display" HOME=/root NO_AT_BRIDGE=1 motoquill > "$root/tmp/motoquill.log" 2>&1 &
app=$!
DISPLAY=$display xdotool search --sync --onlyvisible --name '^Motoquill$' >/dev/null
sleep 3   # let the page paint; nothing to wait for from outside the root
DISPLAY=$display import -window root "$shot"
kill -0 "$app" || { echo "fresh-install: the program ended"; cat "$root/tmp/motoquill.log"; exit 1; }
kill "$app"; wait "$app" 2>/dev/null || true
echo "fresh-install: started in a window; screenshot $shot"
