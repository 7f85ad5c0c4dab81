#!/usr/bin/env bash
# An exception that no handler catches, under Wine: a window on the layer
# whose buttons throw (programs/thrower.cpp, file THROWER.test.exe) shows the
# application's message box: captioned with the program's title ("Thrower",
# from its file's name), the error icon, only OK, the message with a full
# stop appended unless its last character sorts before one; and the program
# goes on.
#
# Usage: exception.sh PREFIX DOVERAR WINPROGRAMS HELPERS   (DOVERAR unused)
set -euo pipefail
prefix=$1 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

start_wine_session "$prefix"
start_exe "$winprograms/THROWER.test.exe" Werfer

box_shown() { [[ -n $(titled Thrower) ]]; }
expect_box() { # TEXT WHEN
    wait_for 30 box_shown || fail "$2: a message box titled \"Thrower\" should appear"
    local controls
    controls=$(wininfo controls Thrower)
    grep -qx "Static .* $1" <<<"$controls" || fail "$2: the box should say \"$1\"; it has:
$controls"
    [[ $(grep -c '^Button ' <<<"$controls") == 1 && $(grep '^Button ' <<<"$controls") == *" OK" ]] ||
        fail "$2: the box should have one button, OK; it has:
$controls"
    # The icon (a static with SS_ICON) is the error icon: red.
    local icon ox oy x y w h
    icon=$(awk '$1 == "Static" && $6 ~ /3$/ { print $2, $3, $4, $5; exit }' <<<"$controls")
    [[ -n $icon ]] || fail "$2: the box should show an icon; it has:
$controls"
    read -r x y w h <<<"$icon"
    read -r ox oy _ < <(wininfo client Thrower)
    local points=() i j
    for ((i = 0; i < w; i += 2)); do for ((j = 0; j < h; j += 2)); do points+=("$((ox + x + i)),$((oy + y + j))"); done; done
    screen_colors "${points[@]}" | awk '{ r = ("0x" substr($1, 2, 2)) + 0; g = ("0x" substr($1, 4, 2)) + 0; b = ("0x" substr($1, 6, 2)) + 0;
        if (r > 150 && g < 90 && b < 90) red++ } END { exit red > 10 ? 0 : 1 }' ||
        fail "$2: the box's icon should be the error icon, red"
    # The box is modal: the window takes no input until OK.
    [[ $(wininfo state Werfer) == *disabled* ]] || fail "$2: the window should take no input while the box is open"
    xdotool key Return
    wait_for 30 eval '! box_shown' || fail "$2: Enter should close the box (OK)"
}

mawk_hex_ok=$(echo "#ff0000" | awk '{ print ("0x" substr($1, 2, 2)) + 0 }')
[[ $mawk_hex_ok == 255 ]] || fail "awk here reads no hexadecimal; the icon check needs it"

# Keys reach the window once it is active (under emulation that takes a while).
expect_focus Werfer "Button Fehler" "at start"
xdotool key Return
expect_box "Etwas ging schief." "a handler that throws \"Etwas ging schief\""
# The program goes on: the focus is back, and the other button throws again.
expect_focus Werfer "Button Fehler" "after the box"
xdotool key Tab Return
expect_box "Schon wieder!" "a handler that throws \"Schon wieder!\" (no full stop after \"!\")"
click_control Werfer Fehler
expect_box "Etwas ging schief." "the same handler once more"

close_program || fail "closing the window after the boxes"
echo PASS
