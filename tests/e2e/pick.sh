#!/usr/bin/env bash
# Picking a color from the screen on X11, as a person does it: "Vom
# Bildschirm" in the chooser, then a click or the arrow keys and Enter on
# windows painted in known colors, on both monitors of a desktop of two
# monitors side by side, at scale factors of 1 and 2, and on the second
# screen of an X server with two; Escape and a right click cancel.
# Confirmed, the value field, the clipboard and the swatch show the color
# taken.
#
# Only a deliberate act takes a pick: a key held down on "Vom Bildschirm"
# or in the loupe, or a double click on the button, takes nothing that nobody
# chose. When another program holds the pointer or the keyboard, nothing is
# shown and the chooser says why; later it works. A pick left alone ends by
# itself and frees the pointer and the keyboard.
#
# Usage: pick.sh DOVERAR HELPERS   (HELPERS: the folder with grab, close_window,
# paint_window and idle_pick_chooser)
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"

painters=()
holder=""
on_exit 'for p in "${painters[@]}" $holder; do e2e_end "$p"; done'

# Two monitors of 1024x768 side by side on one X screen, as xrandr makes
# them; Qt sees each as a screen of its own. And a second X screen.
start_two_monitors() {
    xserver_screen=2048x768x24
    xserver_args=(-screen 1 800x600x24)
    start_xserver || return 1
    xrandr --setmonitor A 1024/270x768/203+0+0 screen >/dev/null
    xrandr --setmonitor B 1024/270x768/203+1024+0 none >/dev/null
    xrandr --listmonitors | grep -q '^Monitors: 2$' || { xrandr --listmonitors >&2; return 1; }
    # A held key repeats after a quarter of a second.
    xset r rate 250 30
}

paint() { # X Y W H WHAT
    local out="$session_dir/paint.$1.$2.${DISPLAY##*.}"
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
    chooser_height=$(chooser_geometry HEIGHT)
}

chooser_geometry() { # X, Y, WIDTH or HEIGHT
    xdotool getwindowgeometry --shell "$chooser" | sed -n "s/^$1=//p"
}

# Where "Vom Bildschirm" is: the row above OK and Abbrechen, across the chooser's first part.
pick_button_at() {
    echo $(($(chooser_geometry X) + $(chooser_geometry WIDTH) / 2)) \
        $(($(chooser_geometry Y) + $(chooser_geometry HEIGHT) - 51))
}

# The loupe is a third window of the program while a pick runs.
start_pick() { # HOW: key or mouse
    if [[ $1 == key ]]; then
        xdotool key alt+v
    else
        # shellcheck disable=SC2046
        xdotool mousemove $(pick_button_at) click 1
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

# The chooser's note under the wells, shown: the chooser is taller.
note_shown() { (($(chooser_geometry HEIGHT) > chooser_height)); }
note_hidden() { (($(chooser_geometry HEIGHT) == chooser_height)); }

# Another program holds the pointer or the keyboard until let_go.
hold() { # pointer or keyboard
    "$helpers/grab" hold "$1" >"$session_dir/hold" 2>&1 &
    holder=$!
    # Twice on a busy machine it gave no answer within ten seconds (a
    # sanitized program linked with Qt is slow to load there): it has a
    # minute. Should it never answer, its state tells whether it waited for
    # the X server or never ran.
    wait_for 60 grep -q held "$session_dir/hold" ||
        fail "the helper could not take the $1: $(cat "$session_dir/hold") (helper: $(ps -o stat=,wchan:24=,etime= -p "$holder" 2>&1))"
}
let_go() {
    e2e_end "$holder"
    holder=""
}

start_two_monitors || fail "no X server with two monitors"
# Below and beside where the chooser opens, on the first monitor; two on the second.
paint 40 660 80 80 '#3366cc'
paint 200 660 64 64 pattern
paint $((1024 + 400)) 300 80 80 '#c0ffee'
paint 1024 500 64 64 pattern
start_program "$doverar" || fail "the program did not start"

# A click on a window painted #3366cc: value 0xcc6633.
open_chooser
start_pick mouse
xdotool mousemove 70 700 click 1
confirm_and_expect $((0xcc6633)) "#3366cc" "a click on #3366cc"

# Arrows each way from (10,10) to (12,11) of the pattern, then Enter: red 12, green 11, blue 0xc0.
open_chooser
start_pick key
xdotool mousemove 210 670
xdotool key Right Right Right Down Down Left Up Return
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

# Exact to the pixel near the second monitor's left edge, (5,20) of its
# pattern; the loupe stays on that monitor, right of the pointer.
open_chooser
start_pick key
xdotool mousemove $((1024 + 5)) 520
loupe_right_of_pointer() {
    local loupe
    loupe=$(program_windows | grep -vx -e "$program_window" -e "$chooser" | head -n1)
    [[ -n $loupe ]] && (($(xdotool getwindowgeometry --shell "$loupe" | sed -n 's/^X=//p') > 1024 + 5))
}
wait_for 10 loupe_right_of_pointer || fail "near the second monitor's left edge, the loupe should be right of the pointer"
# The loupe whole at 96 dpi, 137x157: its centre cell the pointer's pixel,
# ringed white, then black, right around it; its last column and row of
# cells the pixels 7 right of and 7 below the pointer.
loupe_face() {
    local loupe WINDOW X Y WIDTH HEIGHT SCREEN
    loupe=$(program_windows | grep -vx -e "$program_window" -e "$chooser" | head -n1)
    [[ -n $loupe ]] || return 1
    eval "$(xdotool getwindowgeometry --shell "$loupe")"
    echo "${WIDTH}x$HEIGHT" $("$helpers/grab" root at $((X + 68)),$((Y + 68)) $((X + 63)),$((Y + 68)) \
        $((X + 62)),$((Y + 68)) $((X + 61)),$((Y + 68)) $((X + 135)),$((Y + 68)) $((X + 68)),$((Y + 135)) 2>/dev/null)
}
loupe_face_right() { [[ $(loupe_face) == "137x157 #0514c0 #ffffff #000000 #041440 #0c1440 #051b40" ]]; }
wait_for 10 loupe_face_right || fail "the loupe should be 137x157 with the pointer's pixel ringed in its centre; it shows $(loupe_face)"
xdotool click 1
confirm_and_expect $((0xc01405)) "#0514c0" "a click on one pixel of the second monitor's pattern"

# Escape, a right click and Alt+F4 cancel the pick, not the chooser (Alt+F4
# closes the window in front, which the loupe is); the chooser then confirms
# its preset unchanged: the color taken last.
open_chooser
start_pick key
xdotool mousemove 70 700
xdotool key Escape
wait_for 10 window_count 2 || fail "Escape should end the pick and leave the chooser open"
start_pick key
xdotool mousemove 70 700 click 3
wait_for 10 window_count 2 || fail "a right click should end the pick and leave the chooser open"
start_pick key
xdotool mousemove 70 700 key alt+F4
wait_for 10 window_count 2 || fail "Alt+F4 should end the pick and leave the chooser open"
confirm_and_expect $((0xc01405)) "#0514c0" "Escape, a right click and Alt+F4, then OK"

# Return held down on "Vom Bildschirm" (three Tabs from the basic colors)
# starts a pick and nothing more: its repeats take no color, confirm nothing.
# Holding it past the repeat delay is what is tested, so it is held for a second.
open_chooser
xdotool mousemove 231 700
xdotool key Tab Tab Tab
xdotool keydown Return
wait_for 10 window_count 3 || { xdotool keyup Return; fail "Return on \"Vom Bildschirm\" should show the loupe"; }
sleep 1
xdotool keyup Return
# The loupe is still there to take a color.
xdotool mousemove 70 700 click 1
wait_for 10 window_count 2 || fail "Return held on the button: the click should take the color"
[[ $(dialog_window) == "$chooser" ]] || fail "Return held on the button: the chooser should still be the one opened"
confirm_and_expect $((0xcc6633)) "#3366cc" "Return held on the button, then a click on #3366cc"

# Return held down in the loupe takes the color once and ends the pick when
# it is let go; its repeats neither confirm the chooser nor open another.
open_chooser
start_pick key
xdotool mousemove $((1024 + 430)) 330
xdotool keydown Return
sleep 1
xdotool keyup Return
wait_for 10 window_count 2 || fail "Return held in the loupe should end the pick and leave the chooser open"
[[ $(dialog_window) == "$chooser" ]] || fail "Return held in the loupe: the chooser should still be the one opened"
confirm_and_expect $((0xeeffc0)) "#c0ffee" "Return held in the loupe on #c0ffee"

# A double click on "Vom Bildschirm": the second click was meant for the
# button, not for a pixel; the loupe waits for a click of its own.
open_chooser
# shellcheck disable=SC2046
xdotool mousemove $(pick_button_at) click --repeat 2 --delay 80 1
wait_for 10 window_count 3 || fail "a double click on \"Vom Bildschirm\" should show the loupe"
xdotool mousemove 70 700 click 1
confirm_and_expect $((0xcc6633)) "#3366cc" "a double click on the button, then a click on #3366cc"

# Another program holds the pointer: no loupe, the button stays, the chooser
# says why; once it lets go, the pick works.
open_chooser
hold pointer
xdotool key alt+v
wait_for 10 note_shown || fail "with the pointer held elsewhere, the chooser should say why"
window_count 2 || fail "with the pointer held elsewhere, no loupe should show"
"$helpers/grab" try keyboard || fail "with the pointer held elsewhere, the keyboard grabbed for the pick should be let go"
let_go
start_pick key
wait_for 10 note_hidden || fail "a pick that starts should take the note away"
xdotool mousemove 231 700 click 1
confirm_and_expect $((0xc0281f)) "#1f28c0" "a pick after the pointer was held elsewhere"

# The same with the keyboard held: the button is clicked.
open_chooser
hold keyboard
# shellcheck disable=SC2046
xdotool mousemove $(pick_button_at) click 1
wait_for 10 note_shown || fail "with the keyboard held elsewhere, the chooser should say why"
window_count 2 || fail "with the keyboard held elsewhere, no loupe should show"
"$helpers/grab" try pointer || fail "with the keyboard held elsewhere, the pointer grabbed for the pick should be let go"
let_go
start_pick mouse
xdotool mousemove 70 700 click 1
confirm_and_expect $((0xcc6633)) "#3366cc" "a pick after the keyboard was held elsewhere"

close_program || fail "closing the window"

# Left alone, a pick ends by itself (here after two seconds rather than a
# minute, in the chooser alone, built with that limit), says so, and lets
# another program have the pointer and the keyboard. Each key restarts the
# limit: keys a few tenths of a second apart keep it going for twice as long.
start_program "$helpers/idle_pick_chooser" 2000 || fail "the chooser with a short time limit did not start"
chooser=$program_window
chooser_height=$(chooser_geometry HEIGHT)
xdotool windowfocus --sync "$chooser"
xdotool key alt+v
wait_for 10 window_count 2 || fail "\"Vom Bildschirm\" should show the loupe in the chooser with a short time limit"
for _ in {1..10}; do
    xdotool key Right
    sleep 0.4
done
window_count 2 || fail "a pick given a key every few tenths of a second should not end by itself"
wait_for 20 window_count 1 || fail "a pick left alone should end by itself"
wait_for 10 note_shown || fail "a pick that ended by itself should say so"
"$helpers/grab" try pointer || fail "after the pick ended by itself, another program should get the pointer"
"$helpers/grab" try keyboard || fail "after the pick ended by itself, another program should get the keyboard"
xdotool key Escape
expect_ended_cleanly "Escape in the chooser after a pick that ended by itself"

# At a scale factor of 2 a logical pixel is four device pixels; the pixel
# taken is the device pixel under the pointer, and an arrow moves by one
# device pixel, odd ones included, between Qt's logical pixels. Each monitor
# has its own factor.
program_env=("QT_SCREEN_SCALE_FACTORS=A=2;B=2")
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
open_chooser
start_pick key
xdotool mousemove $((1024 + 7)) 533 click 1
confirm_only $((0x402107)) "scale factor 2, a click on device pixel (7,33) of the second monitor's pattern"
close_program || fail "closing the window at scale factor 2"

# On the second X screen (DISPLAY=:N.1) the loupe reads and moves the
# pointer there, not on the first. (xdotool moves the pointer on the screen
# it is on unless told.)
program_env=()
export DISPLAY="$DISPLAY.1"
paint 100 400 64 64 pattern
start_program "$doverar" || fail "the program did not start on the second X screen"
open_chooser
start_pick key
xdotool mousemove --screen 1 110 420 click 1
confirm_only $((0x40140a)) "the second X screen, a click on (10,20) of its pattern"
open_chooser
start_pick key
xdotool mousemove --screen 1 110 420
xdotool key Right
pointer_at() { [[ $(xdotool getmouselocation --shell | grep -E '^(X|Y|SCREEN)=' | paste -sd' ') == "$1" ]]; }
wait_for 10 pointer_at "X=111 Y=420 SCREEN=1" ||
    fail "the second X screen: an arrow should move the pointer there by one pixel; it is at $(xdotool getmouselocation)"
xdotool key Return
confirm_only $((0xc0140b)) "the second X screen, one arrow from (10,20) of its pattern"
close_program || fail "closing the window on the second X screen"
echo "PASS"
