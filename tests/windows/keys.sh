#!/usr/bin/env bash
# The Windows program's keyboard and mouse rules under Wine: Tab skips the
# swatch, the arrows on a button or the swatch walk all four windowed
# controls, the default frame follows the focus, Enter chooses from the
# field and the swatch, Space chooses on "Farbe wählen", Escape and
# Enter with Shift, Ctrl or Alt do nothing, a click into the field selects nothing, a click on
# the swatch chooses (a double click once, and its second half alone not at
# all); and the close box ends it with 0.
#
# Usage: keys.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

start_wine_session "$prefix"
start_exe "$doverar" Doverar
expect_focus Doverar "Button Farbe wählen" "at start"

# The button with the default frame (BS_DEFPUSHBUTTON).
default_button() {
    local class x y w h style text
    while read -r class x y w h style text; do
        [[ $class == Button ]] && ((style & 15)) && echo "$text"
    done < <(wininfo controls Doverar)
    return 0
}
default_is() { # TEXT
    [[ $(default_button) == "$1" ]]
}
expect_default() { # TEXT WHEN
    wait_for 10 default_is "$1" || fail "$2: the default frame should be on \"$1\", it is on \"$(default_button)\""
}
expect_default "Farbe wählen" "at start"

# Tab: "Farbe wählen", the field (all selected), "Übernehmen", round again; the swatch is skipped.
xdotool key Tab
expect_field 0 "Tab from \"Farbe wählen\""
expect_default "Farbe wählen" "with the focus in the field"
xdotool key Tab
expect_focus Doverar "Button Übernehmen" "Tab from the field"
expect_default "Übernehmen" "with the focus on \"Übernehmen\""
xdotool key Tab
expect_focus Doverar "Button Farbe wählen" "Tab from \"Übernehmen\" (the swatch is no tab stop)"
expect_default "Farbe wählen" "with the focus back on \"Farbe wählen\""
xdotool key shift+Tab
expect_focus Doverar "Button Übernehmen" "Shift+Tab from \"Farbe wählen\""

# The arrows walk the windowed controls in tab order, the swatch included, round the ends.
xdotool key Left
expect_focus Doverar "DoverarPanel Farbe" "Left from \"Übernehmen\""
expect_default "Farbe wählen" "with the focus on the swatch"
# The swatch shows a focus mark inside its bevel.
marks=$("$helpers/grab" "$program_window" at 169,35 169,53 200,35 | sort -u | paste -sd' ')
[[ $marks != "#ffffff" ]] || fail "the focused swatch should show a focus mark inside its bevel"
xdotool key Right
expect_focus Doverar "Button Übernehmen" "Right from the swatch"
xdotool key Down
expect_focus Doverar "Button Farbe wählen" "Down from \"Übernehmen\" (round the end)"
xdotool key Up
expect_focus Doverar "Button Übernehmen" "Up from \"Farbe wählen\" (round the start)"
xdotool key Up
expect_focus Doverar "DoverarPanel Farbe" "Up from \"Übernehmen\""
xdotool key Up
expect_focus Doverar "Edit 0" "Up from the swatch"
# In the field the arrows move the caret: the focus stays.
xdotool key Right Left Down Up
expect_focus Doverar "Edit 0" "the arrows in the field"

# Enter from the swatch chooses: the default button is "Farbe wählen".
xdotool key Tab Left
expect_focus Doverar "DoverarPanel Farbe" "Left from \"Übernehmen\""
choose Return Escape
# Space on "Farbe wählen" chooses too.
xdotool key Right Down
expect_focus Doverar "Button Farbe wählen" "Right and Down from the swatch"
choose space Escape

# Escape and Enter with Shift, Ctrl or Alt do nothing, on a button and in the field.
xdotool key Escape shift+Return ctrl+Return alt+Return
xdotool key Tab
expect_field 0 "after Escape and Shift, Ctrl and Alt+Enter on \"Farbe wählen\""
xdotool key shift+Return ctrl+Return alt+Return Escape
expect_field 0 "after Shift, Ctrl and Alt+Enter and Escape in the field"
no_dialog || fail "Escape and Enter with Shift, Ctrl or Alt should open nothing"

# A click into the field places the caret and selects nothing: typing adds.
read -r ex ey < <(control_center Doverar 0)
xdotool key Tab
expect_focus Doverar "Button Übernehmen" "Tab from the field"
click_at $((ex + 60)) "$ey"
expect_focus Doverar "Edit 0" "a click into the field"
xdotool type 5
xdotool key shift+Tab Tab
expect_field 05 "typing after a click into the field"

# A click on the swatch chooses; a double click opens the chooser once.
# Where the window's client area stands, read once: a wininfo that found
# nothing on a busy machine would have sent the click elsewhere. Each click
# goes to the window once it is active with the keyboard, as a person
# clicks what they see.
client_origin() { read -r ox oy _ < <(wininfo client Doverar) && [[ -n $ox && -n $oy ]]; }
wait_for 10 client_origin || fail "wininfo should find the main window's client area"
ready_for_clicks() { window_has_keyboard && [[ $(wininfo active) == Doverar ]]; }
wait_for 10 ready_for_clicks || fail "the main window should be active with the keyboard before the swatch is clicked"
click_at $((ox + 260)) $((oy + 53))
wait_for 30 dialog_open || fail "a click on the swatch should open the chooser"
xdotool key Escape
chooser_closed Escape
# The pointer is on the swatch already: moved off first, so that --sync has a move to wait for.
xdotool mousemove --sync $((ox + 260)) $((oy + 120))
xdotool mousemove --sync $((ox + 260)) $((oy + 53)) click --repeat 2 --delay 80 1
wait_for 30 dialog_open || fail "a double click on the swatch should open the chooser"
xdotool key Escape
chooser_closed Escape
# The keys below (round the tab stops back to the field) are handled after
# anything that the double click left queued.
xdotool key Tab Tab Tab
expect_field 05 "after the double click's chooser"
window_count 1 || fail "a double click on the swatch should open the chooser once"
# The second press of a double click starts no click, also when the first
# was released outside the swatch: pressed, released outside, and within
# the double-click time pressed and released inside, the swatch opens nothing.
xdotool mousemove --sync $((ox + 260)) $((oy + 53)) mousedown 1 mousemove --sync $((ox + 260)) $((oy + 120)) mouseup 1 \
    mousemove --sync $((ox + 260)) $((oy + 53)) click 1
xdotool key Tab
expect_focus Doverar "Button Übernehmen" "Tab after a double click whose first half was released outside the swatch"
no_dialog || fail "a double click whose first half was released outside the swatch should open nothing"

close_program || fail "closing the window with the close box"
echo PASS
