#!/usr/bin/env bash
# Picking a color from the screen on X11, as a person does it: "Vom
# Bildschirm" in the chooser, then a click or the arrow keys and Enter on
# windows painted in known colors, on both monitors of a desktop of two
# screens side by side (Xinerama), and at a scale factor of 2; Escape and a
# right click cancel. Confirmed, the value field, the clipboard and the swatch
# show the color taken.
#
# Usage: pick.sh DOVERAR HELPERS   (HELPERS: the folder with grab, close_window
# and paint_window)
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"

painters=()
on_exit 'for p in "${painters[@]}"; do e2e_end "$p"; done'

# Two monitors of 1024x768 side by side, one desktop through Xinerama. Xvfb
# can join screens with Xinerama but places them all at 0,0; the X server's
# dummy video driver takes the layout of a configuration file.
start_xinerama() {
    local fd screen
    {
        printf 'Section "ServerFlags"\n Option "Xinerama" "on"\n Option "AutoAddDevices" "off"\nEndSection\n'
        printf 'Section "Monitor"\n Identifier "monitor"\n HorizSync 5.0-1000.0\n VertRefresh 5.0-200.0\nEndSection\n'
        for screen in 0 1; do
            printf 'Section "Device"\n Identifier "card%s"\n Driver "dummy"\n VideoRam 16384\nEndSection\n' $screen
            printf 'Section "Screen"\n Identifier "screen%s"\n Device "card%s"\n Monitor "monitor"\n DefaultDepth 24\n' $screen $screen
            printf ' SubSection "Display"\n  Depth 24\n  Virtual 1024 768\n EndSubSection\nEndSection\n'
        done
        printf 'Section "ServerLayout"\n Identifier "layout"\n Screen 0 "screen0"\n Screen 1 "screen1" RightOf "screen0"\nEndSection\n'
    } >"$session_dir/xorg.conf"
    mkdir -p "$session_dir/xorg.conf.d" "$session_dir/runtime"
    chmod 700 "$session_dir/runtime"
    reserve_display || return 1
    exec {fd}>"$session_dir/xvfb.ready"
    Xorg ":$e2e_display" -displayfd "$fd" -config "$session_dir/xorg.conf" -configdir "$session_dir/xorg.conf.d" \
        -logfile "$session_dir/xorg.log" -noreset -nolisten tcp -novtswitch -sharevts -dpi 96 \
        >"$session_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {fd}>&-
    wait_for 30 xserver_ready || { cat "$session_dir/xvfb.log" >&2; return 1; }
    export DISPLAY=":$e2e_display" XDG_RUNTIME_DIR="$session_dir/runtime"
    xdpyinfo -ext XINERAMA | grep -q 'head #1: 1024x768 @ 1024,0' || { xdpyinfo -ext XINERAMA >&2; return 1; }
}

paint() { # X Y W H WHAT
    local out="$session_dir/paint.$1.$2"
    : >"$out" # before the helper starts, so that the wait finds the file
    "$helpers/paint_window" "$@" >"$out" 2>&1 &
    painters+=($!)
    wait_for 10 grep -q ready "$out" || fail "the helper window $* did not show: $(cat "$out")"
}

open_chooser() {
    window_count 1 || fail "a window besides the main one is open"
    xdotool windowfocus --sync "$program_window"
    xdotool key Return
    wait_for 20 window_count 2 || fail "Enter should open the chooser"
    chooser=$(dialog_window)
}

# The loupe is a third window of the program while a pick runs.
start_pick() { # HOW: key or mouse
    if [[ $1 == key ]]; then
        xdotool key alt+v
    else
        # "Vom Bildschirm" is the row above OK and Abbrechen, across the chooser's first part.
        local X Y WIDTH HEIGHT
        eval "$(xdotool getwindowgeometry --shell "$chooser" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 51)) click 1
    fi
    wait_for 10 window_count 3 || fail "\"Vom Bildschirm\" ($1) should show the loupe"
}

# Confirms the chooser with Enter; then the clipboard holds VALUE.
confirm_only() { # VALUE WHAT
    wait_for 10 window_count 2 || fail "$2: the loupe should be gone"
    xdotool key Return
    wait_for 20 window_count 1 || fail "$2: Enter should confirm the chooser"
    expect_clipboard "$1" "$2"
}

# Confirms the chooser with Enter; then the value, the clipboard and the swatch
# show COLOR, and the keyboard is back with the window.
confirm_and_expect() { # VALUE #rrggbb WHAT
    confirm_only "$1" "$3"
    wait_for 10 window_has_keyboard || fail "$3: the keyboard should be back with the window"
    expect_swatch "$2" "$3"
}

start_xinerama || fail "no X server with two screens"
# Below and beside where the chooser opens, on the first screen; one on the second.
paint 40 660 80 80 '#3366cc'
paint 200 660 64 64 pattern
paint $((1024 + 400)) 300 80 80 '#c0ffee'
start_program "$doverar" || fail "the program did not start"

# A click on a window painted #3366cc: value 0xcc6633.
open_chooser
start_pick mouse
xdotool mousemove 70 700 click 1
confirm_and_expect $((0xcc6633)) "#3366cc" "a click on #3366cc"

# Arrows from (10,10) to (12,11) of the pattern, then Enter: red 12, green 11, blue 0xc0.
open_chooser
start_pick key
xdotool mousemove 210 670
xdotool key Right Right Down Return
confirm_and_expect $((0xc00b0c)) "#0c0bc0" "the arrow keys and Enter on the pattern"

# Exact to the pixel: (31,40) by the mouse is red 31, green 40, blue 0xc0.
open_chooser
start_pick key
xdotool mousemove 231 700 click 1
confirm_and_expect $((0xc0281f)) "#1f28c0" "a click on one pixel of the pattern"

# On the second monitor.
open_chooser
start_pick key
xdotool mousemove $((1024 + 430)) 330 click 1
confirm_and_expect $((0xeeffc0)) "#c0ffee" "a click on the second monitor"

# Escape and a right click cancel the pick, not the chooser; the chooser then
# confirms its preset unchanged: the color taken last.
open_chooser
start_pick key
xdotool mousemove 70 700
xdotool key Escape
wait_for 10 window_count 2 || fail "Escape should end the pick and leave the chooser open"
start_pick key
xdotool mousemove 70 700 click 3
wait_for 10 window_count 2 || fail "a right click should end the pick and leave the chooser open"
# The focus stays on "Vom Bildschirm"; OK is next.
xdotool key Tab
confirm_and_expect $((0xeeffc0)) "#c0ffee" "Escape and a right click, then OK"

close_program || fail "closing the window"

# At a scale factor of 2 a logical pixel is four device pixels; the pixel
# taken is the device pixel under the pointer, and an arrow moves by one
# device pixel, odd ones included, between Qt's logical pixels.
program_env=(QT_SCALE_FACTOR=2)
start_program "$doverar" || fail "the program did not start at scale factor 2"
open_chooser
start_pick key
xdotool mousemove 231 701 click 1
confirm_only $((0x40291f)) "scale factor 2, a click on device pixel (31,41) of the pattern"
open_chooser
start_pick key
xdotool mousemove 231 700
xdotool key Right Return
confirm_only $((0x402820)) "scale factor 2, one arrow from device pixel (31,40) of the pattern"
close_program || fail "closing the window at scale factor 2"
echo "PASS"
