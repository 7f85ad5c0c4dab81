#!/usr/bin/env bash
# Makes the Wine prefix of a test run, once: a new prefix with wine's own
# Tahoma in its fonts (without it "Tahoma" would be another font, of another
# height), no Mono or Gecko (nothing here needs them, and wine would try to
# fetch them), at 96 dpi. The Windows tests each run on a copy of it
# (tests/support/wine.sh); its wineserver is ended before this script ends.
#
# Usage: make-prefix.sh PREFIX   (DOVERAR_WINE: another wine, as in wine.sh)
set -euo pipefail
prefix=$1
source "$(dirname "$0")/../support/wine.sh"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$(dirname "$prefix")"
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT

wineboot -i
wineserver -w
fonts=/usr/share/wine/fonts
for font in tahoma.ttf tahomabd.ttf; do
    [[ -f $fonts/$font ]] || { echo "$fonts/$font is missing (Debian package fonts-wine)" >&2; exit 1; }
    cp "$fonts/$font" "$prefix/drive_c/windows/Fonts/"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
wineserver -w
[[ -f $prefix/system.reg && -f $prefix/user.reg ]] || { echo "wineboot made no prefix in $prefix" >&2; exit 1; }
