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

muldiv() { # A B C: A*B/C rounded to nearest, halves away from zero
    local p=$(($1 * $2)) sign=1
    ((p < 0)) && p=$((-p)) sign=-1
    echo $((sign * ((p + $3 / 2) / $3)))
}

start_xserver || fail "no X server"
use_prefix "$prefix"

for dpi in 120 144; do
    set_dpi "$dpi"
    start_exe "$doverar" Doverar
    [[ $(wininfo dpi) == "$dpi" ]] || fail "the program should get $dpi dpi, it gets $(wininfo dpi)"

    form_height=$(muldiv -11 "$dpi" 96)
    read -r _ n _ < <(wininfo text Tahoma "$form_height" 0)
    scale() { muldiv "$1" "$n" 13; }
    font=-16
    if ((n != 13)); then
        points=$(scale "$(muldiv 16 72 "$dpi")")
        font=$((-$(muldiv "$points" "$dpi" 72)))
    fi
    read -r label_width label_height _ < <(wininfo text Tahoma "$font" Wert:)
    read -r _ _ text_height < <(wininfo text Tahoma "$font" 0)
    rect() { # LEFT TOP WIDTH HEIGHT: scaled by its edges
        local l t r b
        l=$(scale "$1") t=$(scale "$2") r=$(scale $(($1 + $3))) b=$(scale $(($2 + $4)))
        echo "$l $t $((r - l)) $((b - t))"
    }
    read -r el et ew _ < <(rect 167 166 186 27)
    read -r ll lt _ _ < <(rect 98 169 39 19)
    want="Button $(rect 351 97 145 41) Farbe wählen
Static $ll $lt $label_width $label_height Wert:
Edit $el $et $ew $((text_height + 8)) 0
DoverarPanel $(rect 167 33 186 41) Farbe
Button $(rect 40 97 129 41) Übernehmen"
    got=$(wininfo controls Doverar | awk '{ $6 = ""; print }' | sed 's/  / /; s/ $//')
    [[ $got == "$want" ]] || fail "at $dpi dpi (N = $n) the controls should be:
$want
they are:
$got"
    read -r _ _ cw ch < <(wininfo client Doverar)
    [[ "$cw $ch" == "$(scale 529) $(scale 229)" ]] ||
        fail "at $dpi dpi (N = $n) the client area should be $(scale 529)x$(scale 229), it is ${cw}x$ch"
    echo "$dpi dpi: N = $n, control font $font, client ${cw}x$ch"
    close_program || fail "closing the window at $dpi dpi"
done
echo PASS
