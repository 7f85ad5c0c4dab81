#!/usr/bin/env bash
# The window on a real X server, used with the keyboard as a person would:
# typed values applied, a color chosen and confirmed or cancelled, the
# clipboard read by another program, the window closed the way a window
# manager's close button does it.
#
# Usage: window.sh DOVERAR HELPERS   (HELPERS: the folder with grab and
# close_window)
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"

# Focus in the field with its text selected: types TEXT, Tabs to
# "Übernehmen", presses KEY on it, and goes back to the field.
apply() { # TEXT KEY SWATCH
    xdotool type "$1"
    xdotool key Tab "$2" shift+Tab
    expect_field "$1" "after applying \"$1\" with $2"
    expect_swatch "$3" "after applying \"$1\" with $2"
}

start_xserver || fail "no X server"
start_program "$doverar" || fail "the program did not start"

size=$(window_size)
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

close_program || fail "closing the window through WM_DELETE_WINDOW"
echo "PASS"
