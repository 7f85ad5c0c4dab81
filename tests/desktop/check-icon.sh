#!/usr/bin/env bash
# The committed PNGs, one for each size in desktop/icons/sizes, must be that
# size with 8-bit RGBA, and must still be what make-png draws from the SVG
# (else someone changed one without the other).
set -euo pipefail
icons=$1 work=$2 icon_diff=$3

rm -rf "$work" && mkdir -p "$work"
sizes=$(cat "$icons/sizes")
[[ -n $sizes ]] || { echo "FAIL: $icons/sizes names no size" >&2; exit 1; }
for size in $sizes; do
    png=$icons/${size}x${size}/doverar.png
    kind=$(file -b "$png")
    if [[ $kind != "PNG image data, $size x $size, 8-bit/color RGBA, non-interlaced" ]]; then
        echo "FAIL: $png is $kind" >&2
        exit 1
    fi
    bash "$icons/make-png" "$size" "$work/$size.png"
    if ! "$icon_diff" "$png" "$work/$size.png"; then
        echo "FAIL: $png is not what doverar.svg draws at $size; run desktop/icons/make-png" >&2
        exit 1
    fi
done
echo "icons ok: $sizes"
