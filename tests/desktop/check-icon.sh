#!/usr/bin/env bash
# The committed PNG must be 32 x 32 with 8-bit RGBA, and must still be what
# make-png draws from the SVG (else someone changed one without the other).
set -euo pipefail
icons=$1 work=$2 icon_diff=$3
png=$icons/32x32/doverar.png

kind=$(file -b "$png")
if [[ $kind != "PNG image data, 32 x 32, 8-bit/color RGBA, non-interlaced" ]]; then
    echo "FAIL: $png is $kind" >&2
    exit 1
fi

rm -rf "$work" && mkdir -p "$work"
bash "$icons/make-png" "$work/doverar.png"
if ! "$icon_diff" "$png" "$work/doverar.png"; then
    echo "FAIL: $png is not what doverar.svg draws; run desktop/icons/make-png" >&2
    exit 1
fi
echo "icon ok"
