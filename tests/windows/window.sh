#!/usr/bin/env bash
# The Windows program under Wine, under a window manager on a private X
# server, used as a person uses it: its start state and each control where
# the design puts it (by pixels), values applied, colors chosen with the
# mouse and with Enter, cancelled, custom colors kept only when confirmed,
# the clipboard read by xclip, the chooser where the placement rule puts it
# with the main window taking no input meanwhile, and Alt+F4 ending it with 0.
#
# Usage: window.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

start_wine_session "$prefix"
# A panel's strut along the bottom, as Wine reads it: the work area is smaller
# than the monitor, whose full rectangle the chooser stands on.
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$(printf '0, 0, 1280, 984%.0s, ' 1 2 3 4 | sed 's/, $//')"
start_exe "$doverar" Doverar

# The window's client area at 96 dpi is the design's, and it is the X window
# that openbox frames: the shared helpers read the swatch in it.
read -r cx cy cw ch < <(wininfo client Doverar)
[[ "$cw $ch" == "529 229" ]] || fail "the client area at 96 dpi should be 529x229, it is ${cw}x$ch"
read -r xx xy xw xh < <(xwininfo -id "$program_window" | awk -F: '/Absolute upper-left X/ { x = $2 }
    /Absolute upper-left Y/ { y = $2 } /Width/ { w = $2 } /Height/ { h = $2 } END { print x, y, w, h }')
[[ "$xx $xy $xw $xh" == "$cx $cy $cw $ch" ]] ||
    fail "the X window ($xx $xy ${xw}x$xh) should be the client area ($cx $cy ${cw}x$ch)"
face=$(wininfo syscolor 15)
white="#ffffff"

# The start state: "0", a white swatch, the focus on "Farbe wählen".
expect_swatch "$white" "at start"
expect_focus Doverar "Button Farbe wählen" "at start"

# Each control at its design rectangle: just inside each edge it is drawn,
# just outside is the window's background (the middle of each edge).
edges_ok() { # NAME LEFT TOP WIDTH HEIGHT
    local name=$1 l=$2 t=$3 w=$4 h=$5 mx my colors
    mx=$((l + w / 2)) my=$((t + h / 2))
    mapfile -t colors < <("$helpers/grab" "$program_window" at \
        $((l - 1)),$my $l,$my $((l + w - 1)),$my $((l + w)),$my \
        $mx,$((t - 1)) $mx,$t $mx,$((t + h - 1)) $mx,$((t + h)))
    local i
    for i in 0 3 4 7; do
        [[ ${colors[i]} == "$face" ]] || fail "$name should end at ${l},${t} ${w}x$h: outside edge $i is ${colors[i]}, not the background $face"
    done
    for i in 1 2 5 6; do
        [[ ${colors[i]} != "$face" ]] || fail "$name should fill ${l},${t} ${w}x$h: inside edge $i shows the background"
    done
}
edges_ok "Farbe wählen" 351 97 145 41
edges_ok "Übernehmen" 40 97 129 41
edges_ok "the value field" 167 166 186 27
edges_ok "the swatch" 167 33 186 41
# The swatch's bevel, the classic raised frame, every pixel of it: light top
# and left, dark right and bottom, the corners where the two meet dark.
highlight=$(wininfo syscolor 20) shadow=$(wininfo syscolor 16)
bevel_ok() { # WHEN
    local points=() wants=() x y point got want
    for ((x = 167; x <= 352; x++)); do
        points+=("$x,33" "$x,73")
        wants+=("$( ((x < 352)) && echo "$highlight" || echo "$shadow")" "$shadow")
    done
    for ((y = 34; y < 73; y++)); do
        points+=("167,$y" "352,$y")
        wants+=("$highlight" "$shadow")
    done
    while read -r point got want; do
        [[ $got == "$want" ]] || fail "$1: the swatch's bevel at $point should be $want, it is $got"
    done < <(paste -d' ' <(printf '%s\n' "${points[@]}") <("$helpers/grab" "$program_window" at "${points[@]}") <(printf '%s\n' "${wants[@]}"))
}
bevel_ok "at start"
# The label "Wert:" is sized to its text: its text lies inside it, at its left.
label=$(wininfo controls Doverar | awk '$1 == "Static" && $7 == "Wert:" { print $2, $3, $4, $5 }')
read -r ll lt lw lh <<<"$label"
[[ "$ll $lt $lh" == "98 169 19" ]] || fail "the label should stand at 98,169 and be 19 high, it is at $label"
[[ $lw == "$(wininfo text Tahoma -16 'Wert:' | cut -d' ' -f1)" ]] || fail "the label should be as wide as its text, it is $lw"
points=()
for ((y = lt - 3; y < lt + lh + 3; y++)); do
    for ((x = ll - 3; x < ll + lw + 3; x++)); do points+=("$x,$y"); done
done
ink=$(paste -d' ' <(printf '%s\n' "${points[@]}") <("$helpers/grab" "$program_window" at "${points[@]}") |
    awk -v face="$face" '$2 != face { split($1, p, ","); print p[1], p[2] }')
[[ -n $ink ]] || fail "the label shows no text"
read -r minx maxx miny maxy < <(awk 'NR == 1 { a = $1; b = $1; c = $2; d = $2 }
    { if ($1 < a) a = $1; if ($1 > b) b = $1; if ($2 < c) c = $2; if ($2 > d) d = $2 } END { print a, b, c, d }' <<<"$ink")
((minx >= ll && maxx < ll + lw && miny >= lt && maxy < lt + lh && minx <= ll + 2)) ||
    fail "the label's text ($minx..$maxx, $miny..$maxy) should lie in its rectangle $ll,$lt ${lw}x$lh, from its left"

# Tab reaches the field, all of it selected.
xdotool key Tab
expect_field 0 "at start, after Tab"

# Applying: «$FF» with Space on "Übernehmen", «-16777201» with Enter, «abc» with the mouse.
apply() { # TEXT KEY SWATCH: from the field, all selected
    xdotool type -- "$1"
    xdotool key Tab
    expect_focus Doverar "Button Übernehmen" "Tab from the field"
    if [[ $2 == mouse ]]; then
        click_control Doverar Übernehmen
    else
        xdotool key "$2"
    fi
    expect_swatch "$3" "after applying \"$1\" with $2"
    xdotool key shift+Tab
    expect_field "$1" "after applying \"$1\" with $2 (the text stays as typed)"
}
# A value with a top byte paints its low 24 bits, inside the bevel only.
apply '$01123456' space "#563412"
bevel_ok "after applying \$01123456"
apply '$FF' space "#ff0000"
apply -16777201 Return "$face"
apply abc mouse "$face"

# Enter in the field chooses; the chooser opens on the button face's RGB,
# and Enter confirms it: that RGB, as a number, in the field and on the clipboard.
rgb=$((16#${face:5:2}${face:3:2}${face:1:2}))
choose Return Return
expect_clipboard "$rgb" "after confirming the chooser opened on the button face color"
expect_field "$rgb" "after confirming the chooser opened on the button face color"
expect_swatch "$face" "after confirming the chooser opened on the button face color"

# With the mouse: the chooser stands where the rule puts it, and the main
# window takes no input while it is open.
click_control Doverar "Farbe wählen"
wait_for 30 dialog_open || fail "a click on \"Farbe wählen\" should open the chooser"
wait_for 10 eval '[[ -n $(wininfo window Farbe) ]]' || fail "the chooser should be titled \"Farbe\""
read -r dx dy dw dh < <(wininfo window Farbe)
read -r mx my mw mh < <(wininfo monitor Doverar)
[[ $(wininfo workarea Doverar) == "$mx $my $mw $((mh - 40))" ]] ||
    fail "the work area should leave out the strut of 40 pixels: $(wininfo workarea Doverar) on the monitor $mx $my ${mw}x$mh"
want="$((mx + (mw - dw) / 2)) $((my + (mh - dh) / 3))"
[[ "$dx $dy" == "$want" ]] || fail "the ${dw}x$dh chooser should stand at $want on the monitor $mx,$my ${mw}x$mh, it is at $dx $dy"
[[ $(wininfo state Doverar) == "normal disabled no-owner" ]] ||
    fail "while the chooser is open the main window should be disabled: $(wininfo state Doverar)"
read -r ex ey < <(control_center Doverar "$rgb")
click_at "$ex" "$ey"
xdotool type 777
click_control Doverar Übernehmen
dialog_open || fail "clicks on the main window should leave the chooser open"

# A basic color by the mouse: the cell showing pure red, then OK.
read -r fx fy _ < <(wininfo client Farbe)
grid=$(wininfo controls Farbe | awk '$1 == "Static" && $7 == "" { print $2, $3, $4, $5; exit }')
read -r gx gy gw gh <<<"$grid"
cell_of() { # COLOR: the screen point of the basic color cell of that color
    local points=() r c
    for ((r = 0; r < 6; r++)); do
        for ((c = 0; c < 8; c++)); do points+=("$((fx + gx + (2 * c + 1) * gw / 16)),$((fy + gy + (2 * r + 1) * gh / 12))"); done
    done
    paste -d' ' <(printf '%s\n' "${points[@]}") <(screen_colors "${points[@]}") | awk -v want="$1" '$2 == want { sub(",", " ", $1); print $1; exit }'
}
red=$(cell_of "#ff0000")
[[ -n $red ]] || fail "the chooser's basic colors should include pure red"
# shellcheck disable=SC2086
click_at $red
click_control Farbe OK
chooser_closed OK
expect_clipboard 255 "after choosing red with the mouse"
expect_swatch "#ff0000" "after choosing red with the mouse"
expect_field 255 "after choosing red with the mouse (the clicks and keys meant for the main window went nowhere)"

# Cancelled: nothing changes, the clipboard included.
set_clipboard "before the chooser"
click_control Doverar "Farbe wählen"
wait_for 30 dialog_open || fail "a click on \"Farbe wählen\" should open the chooser"
read -r fx fy _ < <(wininfo client Farbe)
blue=$(cell_of "#0000ff")
# shellcheck disable=SC2086
click_at $blue
click_control Farbe Abbrechen
chooser_closed Abbrechen
expect_focus Doverar "Button Farbe wählen" "after cancelling, the focus is back where it was"
expect_swatch "#ff0000" "after cancelling the chooser"
expect_clipboard "before the chooser" "after cancelling the chooser"

# Custom colors: one defined in a cancelled chooser is gone the next time;
# one defined in a confirmed chooser is there.
custom_slot() { # the first custom color cell's color
    local cgrid ax ay aw ah
    cgrid=$(wininfo controls Farbe | awk '$1 == "Static" && $7 == "" { n++; if (n == 2) { print $2, $3, $4, $5; exit } }')
    read -r ax ay aw ah <<<"$cgrid"
    read -r fx fy _ < <(wininfo client Farbe)
    screen_colors "$((fx + ax + aw / 16)),$((fy + ay + ah / 4))"
}
define_green() {
    read -r fx fy _ < <(wininfo client Farbe)
    green=$(cell_of "#00ff00")
    # shellcheck disable=SC2086
    click_at $green
    click_control Farbe "Farben &definieren >>"
    click_control Farbe "Farbe &hinzufügen"
    wait_for 10 eval '[[ $(custom_slot) == "#00ff00" ]]' || fail "\"Farbe hinzufügen\" should define green as the first custom color"
}
xdotool key Return
wait_for 30 dialog_open || fail "Enter on \"Farbe wählen\" should open the chooser"
unset_slot=$(custom_slot)
[[ $unset_slot != "#00ff00" ]] || fail "the first custom color should start unset"
define_green
click_control Farbe Abbrechen
chooser_closed Abbrechen
xdotool key Return
wait_for 30 dialog_open || fail "Enter on \"Farbe wählen\" should open the chooser again"
[[ $(custom_slot) == "$unset_slot" ]] || fail "a custom color defined in a cancelled chooser should be gone, the slot shows $(custom_slot)"
define_green
click_control Farbe OK
chooser_closed OK
expect_clipboard 65280 "after confirming green"
xdotool key shift+Tab # back to "Farbe wählen"
expect_focus Doverar "Button Farbe wählen" "Shift+Tab from the field"
xdotool key Return
wait_for 30 dialog_open || fail "Enter on \"Farbe wählen\" should open the chooser once more"
wait_for 10 eval '[[ $(custom_slot) == "#00ff00" ]]' ||
    fail "a custom color defined in a confirmed chooser should be kept, the slot shows $(custom_slot)"
xdotool key Escape
chooser_closed Escape

# Alt+F4 ends the program with exit code 0.
wait_for 10 window_has_keyboard || fail "the main window should have the keyboard back"
xdotool key alt+F4
expect_ended_cleanly Alt+F4
echo PASS
