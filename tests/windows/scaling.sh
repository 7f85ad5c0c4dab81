#!/usr/bin/env bash
# The scaling rule under Wine at 120 and 144 dpi (the LogPixels setting):
# the form font follows the dpi, the height N of «0» in it is measured in
# Tahoma, and every position, size and font of the design is scaled by N/13;
# the field's height follows its font, the label's size its text. The
# controls come in the order screen readers read them: the label right
# before the field it names, and the swatch named by its window text.
#
# Usage: scaling.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

start_xserver || fail "no X server"
use_prefix "$prefix"

for dpi in 120 144; do
    set_dpi "$dpi"
    start_exe "$doverar" Doverar
    [[ $(wininfo dpi) == "$dpi" ]] || fail "the program should get $dpi dpi, it gets $(wininfo dpi)"

    want=$(design_layout "$dpi")
    read -r _ n _ < <(wininfo text Tahoma "$(muldiv -11 "$dpi" 96)" 0)
    read -r _ _ cw ch < <(wininfo client Doverar)
    got="$(wininfo controls Doverar | awk '{ $6 = ""; print }' | sed 's/  / /; s/ $//')
client $cw $ch"
    [[ $got == "$want" ]] || fail "at $dpi dpi (N = $n) the controls and the client area should be:
$want
they are:
$got"
    echo "$dpi dpi: N = $n, client ${cw}x$ch"
    close_program || fail "closing the window at $dpi dpi"
done
echo PASS
