#!/usr/bin/env bash
# The program under a real window manager (openbox) on a private X server:
# the title, maximizing and restoring by a double click on the title bar
# without any control moving, the chooser as a modal dialog that belongs to
# the main window and stands where the placement rule puts it, and Alt+F4
# ending the program with exit code 0.
#
# Usage: openbox.sh DOVERAR HELPERS
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"

start_xserver || fail "no X server"
start_openbox

start_program "$doverar" || fail "the program did not start"

property() { # WINDOW NAME: its value, as xprop shows it after " = " or ": "
    xprop -id "$1" "$2" 2>/dev/null | sed -En 's/^[^=:]*( = |: )//p'
}
geometry() { # WINDOW: X Y WIDTH HEIGHT of its client area on the screen
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /Width/ { w = $2 } /Height/ { h = $2 }
        END { printf "%d %d %d %d\n", x, y, w, h }'
}
state() {
    property "$program_window" _NET_WM_STATE
}

# The window manager shows the window's title and puts a frame round it.
wait_for 10 eval '[[ -n $(property "$program_window" _NET_FRAME_EXTENTS) ]]' || fail "openbox did not frame the window"
[[ $(property "$program_window" _NET_WM_NAME) == '"Doverar"' ]] ||
    fail "the title should be \"Doverar\", it is $(property "$program_window" _NET_WM_NAME)"

# The design's area, every 6th pixel: what the controls look like and where.
design_points=()
for ((y = 2; y < 229; y += 6)); do
    for ((x = 2; x < 529; x += 6)); do design_points+=("$x,$y"); done
done
design_area() {
    "$helpers/grab" "$program_window" at "${design_points[@]}" 2>/dev/null | md5sum
}
read -r x y width height < <(geometry "$program_window")
[[ "$width $height" == "529 229" ]] || fail "the window should be 529x229, it is ${width}x$height"
wait_for 10 window_has_keyboard || fail "openbox should give the new window the keyboard"
before=$(design_area)
count=$("$helpers/grab" "$program_window" at "${design_points[@]}" | sort -u | wc -l)
((count > 5)) || fail "the design's area should show the controls, it has $count colors"

# A double click on the title bar maximizes, another one restores. The
# pointer stays clear of the controls, whose look it would change.
top=$(property "$program_window" _NET_FRAME_EXTENTS | awk -F', ' '{ print $3 }')
xdotool mousemove $((x + width / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
maximized() { [[ $(state) == *MAXIMIZED_VERT* && $(state) == *MAXIMIZED_HORZ* ]]; }
wait_for 10 maximized || fail "a double click on the title bar should maximize the window, its state is: $(state)"
read -r _ mtop mwidth mheight < <(geometry "$program_window")
((mwidth > width && mheight > height)) || fail "maximized, the window should be larger than ${width}x$height, it is ${mwidth}x$mheight"
same_area() { [[ $(design_area) == "$before" ]]; }
wait_for 10 same_area || fail "maximized, every control should stay where it was and look as it did"

xdotool mousemove $((mwidth / 2)) $((mtop - top / 2)) click --repeat 2 --delay 100 1
restored() { [[ $(state) != *MAXIMIZED* ]]; }
wait_for 10 restored || fail "a second double click should restore the window, its state is: $(state)"
wait_for 10 eval '[[ $(geometry "$program_window") == "$x $y $width $height" ]]' ||
    fail "restored, the window should be back at $x $y ${width}x$height, it is at $(geometry "$program_window")"
xdotool mousemove 0 0
wait_for 10 same_area || fail "restored, every control should stay where it was and look as it did"

# The chooser: a modal dialog that belongs to the main window, its own area
# centred on the screen and its top at a third of the height left over.
xdotool key Return
wait_for 20 dialog_open || fail "Enter should open the chooser"
dialog=$(dialog_window)
[[ $(property "$dialog" WM_TRANSIENT_FOR) == "window id # $(printf '0x%x' "$program_window")" ]] ||
    fail "the chooser should be transient for the main window, it says $(property "$dialog" WM_TRANSIENT_FOR)"
[[ $(property "$dialog" _NET_WM_STATE) == *_NET_WM_STATE_MODAL* ]] ||
    fail "the chooser should be modal, its state is $(property "$dialog" _NET_WM_STATE)"
[[ $(property "$dialog" _NET_WM_NAME) == '"Farbe"' ]] || fail "the chooser's title should be \"Farbe\""
read -r dx dy dwidth dheight < <(geometry "$dialog")
screen=$(xwininfo -root | awk -F: '/Width/ { w = $2 } /Height/ { h = $2 } END { printf "%d %d", w, h }')
read -r swidth sheight <<<"$screen"
want="$(((swidth - dwidth) / 2)) $(((sheight - dheight) / 3))"
[[ "$dx $dy" == "$want" ]] || fail "the ${dwidth}x$dheight chooser should stand at $want on the ${swidth}x$sheight screen, it is at $dx $dy"
xdotool key Escape
wait_for 20 no_dialog || fail "Escape should close the chooser"
wait_for 10 window_has_keyboard || fail "after the chooser the main window should have the keyboard again"

# Alt+F4 is the window manager's: it closes the window, and the program ends with 0.
xdotool key alt+F4
expect_ended_cleanly Alt+F4
echo PASS
