#!/usr/bin/env bash
# Renders every picture of the page into web/public/images/ from the sources
# in this folder. The build does not run this: the rendered pictures are
# committed, so run it after editing a source and commit both.
#
#   render.sh          redraw the wiring SVGs (wiring.py) and render everything
#   render.sh --check  render into a scratch folder and compare with what is
#                      committed: sizes exactly, pixels within a small tolerance
#                      (another librsvg or FreeType may smooth edges a little
#                      differently), shipped SVGs and wiring sources byte for byte
#
# Needs python3, rsvg-convert (librsvg2-bin), ImageMagick and optipng.
set -euo pipefail
art=$(cd "$(dirname "$0")" && pwd)
images=$art/../public/images

# name | source | width | height. The wiring pictures' heights are the ones
# their cards give them; wiring.py draws them at exactly those sizes.
pictures='
img3pwm.png                wiring/img3pwm.svg           730 250
img6pwm.png                wiring/img6pwm.svg           730 250
img2pwm4.png               wiring/img2pwm4.svg          880 300
img2pwm2.png               wiring/img2pwm2.svg          880 300
img4pwm.png                wiring/img4pwm.svg           880 250
imginlinebldc.png          wiring/imginlinebldc.svg     745 325
imginlinestepper.png       wiring/imginlinestepper.svg  875 325
imglowsidebldc.png         wiring/imglowsidebldc.svg    685 425
imglowsidestepper.png      wiring/imglowsidestepper.svg 760 425
motoquill-icon-512.png     icon.svg                     512 512
android-chrome-384x384.png icon.svg                     384 384
android-chrome-192x192.png icon.svg                     192 192
apple-touch-icon.png       icon-touch.svg               180 180
favicon-32x32.png          icon-small.svg               32  32
favicon-16x16.png          icon-small.svg               16  16
paypal.png                 donate.svg                   224 72
'
# Windows tiles: the white mark, centred on a clear tile of this size.
tiles='
mstile-70x70.png           70  48
mstile-144x144.png         144 92
mstile-150x150.png         150 96
mstile-310x310.png         310 180
'
# shipped as they are; the mask icon is the mark in one colour (black)
copies='paperclip.svg download.svg'

render_all() {
    local out=$1 wiring=$2 name src w h size mark tmp
    python3 "$art/wiring.py" "$wiring"
    while read -r name src w h; do
        [ -n "$name" ] || continue
        src=$art/$src
        [[ $src == "$art"/wiring/* ]] && src=$wiring/${src##*/}
        rsvg-convert -w "$w" -h "$h" "$src" -o "$out/$name"
    done <<<"$pictures"
    while read -r name size mark; do
        [ -n "$name" ] || continue
        rsvg-convert -w "$mark" -h "$mark" "$art/mark.svg" |
            convert - -background none -gravity center -extent "${size}x${size}" "PNG32:$out/$name"
    done <<<"$tiles"
    tmp=$(mktemp -d)
    for size in 16 32 48; do
        rsvg-convert -w $size -h $size "$art/icon-small.svg" -o "$tmp/$size.png"
    done
    convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$out/favicon.ico"
    rm -r "$tmp"
    for name in $copies; do cp "$art/$name" "$out/$name"; done
    sed 's/color="#fff"/color="#000"/' "$art/mark.svg" >"$out/safari-pinned-tab.svg"
}

if [ "${1:-}" != "--check" ]; then
    mkdir -p "$images"
    render_all "$images" "$art/wiring"
    # Lossless: the same pixels in fewer bytes (the check below compares pixels, so it needs
    # no second pass of this).
    optipng -quiet -o7 -strip all "$images"/*.png
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -r "$scratch"' EXIT
mkdir "$scratch/images" "$scratch/wiring"
render_all "$scratch/images" "$scratch/wiring"
fail=0
problem() { echo "render.sh --check: $*" >&2; fail=1; }

for f in "$scratch"/wiring/*.svg; do
    cmp -s "$f" "$art/wiring/${f##*/}" ||
        problem "wiring/${f##*/} differs from what wiring.py draws (run render.sh)"
done
expect() { # name width height
    local got
    got=$(identify -format '%wx%h' "$images/$1" 2>/dev/null) || { problem "$1 is missing"; return; }
    [ "$got" = "$2x$3" ] || problem "$1 is $got, expected $2x$3"
    # normalised RMS difference; antialiasing alone stays far below 1%
    local diff
    diff=$(compare -metric RMSE "$images/$1" "$scratch/images/$1" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
    awk -v d="$diff" 'BEGIN { exit !(d + 0 < 0.01) }' ||
        problem "$1 does not match its source (difference $diff; run render.sh)"
}
while read -r name src w h; do [ -z "$name" ] || expect "$name" "$w" "$h"; done <<<"$pictures"
while read -r name size mark; do [ -z "$name" ] || expect "$name" "$size" "$size"; done <<<"$tiles"
frames=$(identify -format '%wx%h ' "$images/favicon.ico" 2>/dev/null || true)
[ "$frames" = "16x16 32x32 48x48 " ] || problem "favicon.ico holds '$frames', expected 16, 32 and 48"
for name in $copies safari-pinned-tab.svg; do
    cmp -s "$images/$name" "$scratch/images/$name" || problem "$name differs from its source"
done
count=$(find "$images" -maxdepth 1 -type f | wc -l)
[ "$count" -eq 24 ] || problem "images/ holds $count files, the page ships 24"
[ $fail -eq 0 ] && echo "render.sh --check: all pictures match their sources"
exit $fail
