#!/usr/bin/env bash
# Every shared library the product links is named in the desktop notices
# (they are written from the benchmark's empty host, which must link the same).
set -euo pipefail
binary=$1 notices=$2
missing=0
for soname in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  if ! grep -q "Libraries:.*\b${soname//./\\.}\b" "$notices"; then
    echo "FAIL: $soname is linked but not in $notices"
    missing=1
  fi
done
[ "$missing" = 0 ] && echo "notices: every linked library is listed"
exit "$missing"
