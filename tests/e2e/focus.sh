#!/usr/bin/env bash
# Where the keyboard is can be seen: on a real X server, the pixels show a
# dotted focus mark inside the focused button, apart from the default frame,
# which stays on "Farbe wählen" while the field has the focus; the caret in
# the field; and a mark inside the swatch's bevel when the arrows reach it.
# The marks change no other pixel of the swatch.
#
# Usage: focus.sh DOVERAR HELPERS
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"

pixels() {
    "$helpers/grab" "$program_window" at "$@" 2>/dev/null | paste -sd' '
}

# Client pixels at 96 dpi. A button's mark is 4 pixels inside its edge, its
# dots where x + y is even in the button's own pixels: on its top row the
# first, third, ... are dots and the ones between are the face.
button1=(351 97) # "Farbe wählen"
button2=(40 97)  # "Übernehmen"
mark_row() { # LEFT TOP: two dots and the face pixel after each
    local x=$(($1 + 4)) y=$(($2 + 4))
    pixels "$x,$y" "$((x + 1)),$y" "$((x + 2)),$y" "$((x + 3)),$y" | awk '{ print $1, $3, ($2 != $1 && $4 != $1) }'
}
has_mark() { # LEFT TOP
    [[ $(mark_row "$1" "$2") == "#000000 #000000 1" ]]
}
no_mark() {
    [[ $(mark_row "$1" "$2") != "#000000 #000000"* ]]
}
# The middle of a button's left edge: the default frame colors it.
edge() { # LEFT TOP
    pixels "$1,$(($2 + 20))"
}

# The swatch: the bevel's corner, the fill just inside it, the mark's first
# two pixels two inside the bevel, and the fill inside the mark.
swatch_detail() {
    pixels 167,33 168,34 169,35 170,35 171,35 260,53 349,71 350,71
}

# The field's middle row, from its left edge on: with an empty field only the caret is dark there.
field_row=()
for ((x = 169; x < 200; x++)); do field_row+=("$x,179"); done
caret_shown() {
    pixels "${field_row[@]}" | grep -q '#000000'
}

start_xserver || fail "no X server"
start_program "$doverar" || fail "the program did not start"
xdotool windowfocus --sync "$program_window"

# At start "Farbe wählen" has the focus: the mark and the default frame.
wait_for 10 has_mark "${button1[@]}" || fail "at start \"Farbe wählen\" should show the focus mark: $(mark_row "${button1[@]}")"
no_mark "${button2[@]}" || fail "at start \"Übernehmen\" should show no focus mark"
default_edge=$(edge "${button1[@]}")
plain_edge=$(edge "${button2[@]}")
[[ $default_edge != "$plain_edge" ]] || fail "the default frame should set \"Farbe wählen\" apart, both edges are $plain_edge"
swatch_plain=$(swatch_detail)
[[ $swatch_plain == "#ffffff #ffffff #ffffff #ffffff #ffffff #ffffff #ffffff #ffffff" ]] ||
    fail "the white swatch without the focus should show its fill and its highlight only: $swatch_plain"

# In the field: no button shows the mark, the default frame stays on "Farbe
# wählen", and the caret blinks in the field (emptied, so nothing else is dark).
xdotool key Tab
wait_for 10 no_mark "${button1[@]}" || fail "with the focus in the field \"Farbe wählen\" should lose the focus mark"
no_mark "${button2[@]}" || fail "with the focus in the field \"Übernehmen\" should show no focus mark"
[[ $(edge "${button1[@]}") == "$default_edge" ]] || fail "with the focus in the field the default frame should stay on \"Farbe wählen\""
xdotool key ctrl+a BackSpace
wait_for 10 caret_shown || fail "the field with the focus should show its caret"

# On "Übernehmen": its mark and the default frame move there together.
xdotool key Tab
wait_for 10 has_mark "${button2[@]}" || fail "\"Übernehmen\" with the focus should show the focus mark: $(mark_row "${button2[@]}")"
no_mark "${button1[@]}" || fail "\"Farbe wählen\" without the focus should show no focus mark"
[[ $(edge "${button2[@]}") == "$default_edge" ]] || fail "the focused \"Übernehmen\" should carry the default frame"
[[ $(edge "${button1[@]}") == "$plain_edge" ]] || fail "\"Farbe wählen\" should lose the default frame to the focused button"
! caret_shown || fail "the field without the focus should show no caret"

# Left reaches the swatch: a mark inside the bevel, black dots and white
# between them; the bevel and the fill inside the mark stay as they were.
xdotool key Left
swatch_marked() {
    [[ $(swatch_detail) == "#ffffff #ffffff #000000 #ffffff #000000 #ffffff #000000 #ffffff" ]]
}
wait_for 10 swatch_marked || fail "the swatch with the focus should show its mark inside the bevel: $(swatch_detail)"
no_mark "${button2[@]}" || fail "with the focus on the swatch \"Übernehmen\" should show no focus mark"
[[ $(edge "${button1[@]}") == "$default_edge" ]] || fail "with the focus on the swatch the default frame should be back on \"Farbe wählen\""

# And away again: the swatch is as it was.
xdotool key Right
swatch_unmarked() {
    [[ $(swatch_detail) == "$swatch_plain" ]]
}
wait_for 10 swatch_unmarked || fail "the swatch without the focus should lose its mark: $(swatch_detail)"
size=$(window_size)
[[ $size == "WIDTH=529 HEIGHT=229" ]] || fail "the window should still be 529x229, it is $size"

close_program || fail "closing the window"
echo PASS
