#!/usr/bin/env bash
# The window on a real X server, used with the keyboard as a person would:
# typed values applied, a color chosen and confirmed or cancelled, the
# clipboard read by another program, the window closed the way a window
# manager's close button does it.
#
# Usage: window.sh DOVERAR HELPERS   (HELPERS: the folder with grab and
# close_window; failure screenshots and the program's output go there)
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/session.sh"

grab="$helpers/grab"
shots="$helpers/failures"
rm -rf "$shots"

fail() {
    echo "FAIL: $*" >&2
    mkdir -p "$shots"
    "$grab" root png "$shots/screen.png" 2>/dev/null &&
        echo "Screen at the failure: $shots/screen.png" >&2
    echo "--- program output ---" >&2
    cat "$program_log" >&2
    exit 1
}

# Inside the swatch (client 167,33, 186x41, a 1-pixel bevel): the middle and
# near each corner.
swatch_points=(260,53 171,37 348,37 171,69 348,69)

swatch_colors() {
    "$grab" "$program_window" at "${swatch_points[@]}" 2>/dev/null | sort -u | paste -sd' '
}

swatch_is() {
    [[ "$(swatch_colors)" == "$1" ]]
}

expect_swatch() { # COLOR WHEN
    wait_for 10 swatch_is "$1" ||
        fail "$2: the swatch should be $1 throughout, it shows: $(swatch_colors)"
}

clipboard() {
    timeout 10 xclip -o -selection clipboard 2>/dev/null
}

set_clipboard() {
    # xclip stays behind to serve the text until another program takes the clipboard.
    printf %s "$1" | xclip -i -selection clipboard >/dev/null 2>&1
}

clipboard_is() {
    [[ "$(clipboard)" == "$1" ]]
}

expect_clipboard() { # TEXT WHEN
    wait_for 10 clipboard_is "$1" ||
        fail "$2: the clipboard should hold \"$1\", it holds \"$(clipboard)\""
}

# The field's text, copied with Ctrl+C: shows that the field has the focus,
# that all of its text is selected and what it is. Since keys are handled in
# order, it also shows that the keys before it have been handled.
expect_field() { # TEXT WHEN
    set_clipboard "(nothing copied)"
    xdotool key ctrl+c
    expect_clipboard "$1" "$2 (the value field, focused and all selected, copied with Ctrl+C)"
}

program_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true
}

dialog_open() {
    [[ -n "$(program_windows | grep -vx "$program_window")" ]]
}

window_has_keyboard() {
    [[ "$(xdotool getwindowfocus)" == "$program_window" ]]
}

no_dialog() {
    [[ "$(program_windows)" == "$program_window" ]]
}

# Focus in the field with its text selected: types TEXT, Tabs to
# "Übernehmen", presses KEY on it, and goes back to the field.
apply() { # TEXT KEY SWATCH
    xdotool type "$1"
    xdotool key Tab "$2" shift+Tab
    expect_field "$1" "after applying \"$1\" with $2"
    expect_swatch "$3" "after applying \"$1\" with $2"
}

# Runs the choose command with KEYS, then answers the chooser with ANSWER.
choose() { # KEYS ANSWER
    xdotool key $1
    wait_for 20 dialog_open || fail "$1 should open the color chooser, a second window"
    xdotool key "$2"
    wait_for 20 no_dialog || fail "$2 should close the color chooser"
    # The program gives the keyboard back itself; here no window manager would.
    wait_for 10 window_has_keyboard ||
        fail "after the chooser closed, the keyboard should be back with the window; X gives it to $(xdotool getwindowfocus)"
}

start_xserver || fail "no X server"
start_program "$doverar" || fail "the program did not start"

size=$(xdotool getwindowgeometry --shell "$program_window" | grep -E '^(WIDTH|HEIGHT)=' | paste -sd' ')
[[ $size == "WIDTH=529 HEIGHT=229" ]] || fail "the window at 96 dpi should be 529x229, it is $size"
expect_swatch "#ffffff" "at start"

# Without a window manager the window gets the keyboard only when told.
xdotool windowfocus --sync "$program_window"

# The first focus is on "Farbe wählen"; Tab goes on to the field.
xdotool key Tab
expect_field "0" "at start, after Tab"

apply 16711680 space "#0000ff"
apply 255 Return "#ff0000"
apply abc space "#ff0000" # unreadable: changes nothing

# Shift+Tab from the field reaches "Farbe wählen"; the chooser opens on the
# color applied last and Enter confirms it.
choose "shift+Tab Return" Return
expect_clipboard 255 "after confirming the chooser opened on red"
expect_swatch "#ff0000" "after confirming the chooser opened on red"
expect_field 255 "after confirming the chooser opened on red"

# Enter in the field also chooses. Cancelled, the chooser changes nothing:
# the hex text is not rewritten as decimal, the clipboard is not touched.
apply 0xffffff space "#ffffff"
set_clipboard "before the chooser"
choose Return Escape
expect_clipboard "before the chooser" "after cancelling the chooser"
expect_swatch "#ffffff" "after cancelling the chooser"
xdotool key shift+Tab Tab
expect_field 0xffffff "after cancelling the chooser"

close_program "$helpers/close_window" || fail "closing the window through WM_DELETE_WINDOW"
echo "PASS"
