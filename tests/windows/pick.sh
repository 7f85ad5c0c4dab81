#!/usr/bin/env bash
# Picking a color from the screen on Windows, under Wine, as a person does
# it: Enter opens the chooser, Alt+D its defining part, Alt+V "Vom
# Bildschirm"; then a click, or the arrow keys and Enter, on windows painted
# in known colors, on both monitors of a desktop of two side by side, the
# second left of the first (negative Win32 coordinates), each showing
# something else at the same place; the value field and the clipboard give
# the exact pixel. Escape and a right click take nothing; a held Enter takes
# the pixel once and confirms nothing; a press takes the pixel under it, though
# the pointer moves away before the release; a double click on the button, whose
# second half lands on the pick, or Return held on it, takes nothing; after
# a pick the dialog has the keyboard, on Hex: or the button, and Enter
# confirms it; the loupe at the screen's corner stays whole on the screen; a
# popup moved onto the other monitor from outside stays over its own; the
# pick's window carries the program's icon.
# Interrupted (Alt+F4, a close from outside, Alt+Tab, another program
# activated) a pick leaves no popup, the chooser open and working or closed,
# the main window enabled only once no chooser is open, and the keyboard
# where Windows puts it: whatever closes the chooser (sent or posted
# WM_CLOSE, SC_CLOSE, IDCANCEL, IDOK) leaves it on the main window. A pick left
# alone ends itself, says so, and gives the keyboard back; keys or pointer
# moves alone keep it going.
#
# Usage: pick.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

painters=()
on_exit 'for p in "${painters[@]}"; do e2e_end "$p"; done'

# Two monitors of 1280x1024 on one X screen: the primary (output "screen")
# on the right, at Win32's 0,0, the other left of it at -1280,0. Wine reads
# them from Xinerama, which the server derives from xrandr's monitors; from
# XRandR, its default, it would see one monitor. X coordinates below are
# Win32's plus 1280.
win32_origin="1280 0"
# Wine makes the monitor added first primary, and puts the other left of it.
xserver_screen=2560x1024x24
start_wine_session "$prefix"
xrandr --setmonitor P 1280/338x1024/270+1280+0 screen >/dev/null
xrandr --setmonitor L 1280/338x1024/270+0+0 none >/dev/null
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1 || fail "could not set UseXRandR"
# A double click's second half may come as late as three seconds: time
# enough for the pick to cover the screen before it lands, on a busy machine.
wine reg add 'HKCU\Control Panel\Mouse' /v DoubleClickSpeed /d 3000 /f >/dev/null 2>&1 || fail "could not set DoubleClickSpeed"
wineserver -k 2>/dev/null || true
wineserver -w
monitors=$(wininfo monitors | sort)
[[ $monitors == "-1280 0 1280 1024"$'\n'"0 0 1280 1024" ]] ||
    fail "Wine should see the primary monitor at 0,0 and the other at -1280,0; it sees: $monitors"
# A held key repeats after a quarter of a second.
xset r rate 250 30

paint() { # X Y W H WHAT
    local out="$session_dir/paint.$1.$2"
    : >"$out"
    # Beneath the other windows, as a normal window is beneath topmost ones:
    # an override-redirect window would stay above the pick's popups.
    "$helpers/paint_window" "$@" below >"$out" 2>&1 &
    painters+=($!)
    wait_for 10 grep -q ready "$out" || fail "the helper window $* did not show: $(cat "$out")"
}
# Below where the windows open: on the left monitor, and on the primary at
# another place on it, so that a pixel read on the wrong monitor differs; a
# larger one in the primary's (the screen's) bottom right corner.
paint 40 880 80 80 '#3366cc'
paint 200 880 64 64 pattern
paint 1520 840 64 64 pattern
paint 2360 824 200 200 '#c0ffee'

start_exe "$doverar" Doverar
activate "$program_window" Doverar
xdotool key Tab # the value field: Enter opens the chooser from there, and the focus comes back to it
expect_field 0 "at start"

popups() { titled "Farbe vom Bildschirm"; }
picking() { [[ -n $(popups) ]]; }
not_picking() { [[ -z $(popups) ]]; }
chooser_open() { [[ -n $(wininfo window Farbe) ]]; }
part_open() {
    local style
    style=$(wininfo controls Farbe | awk '{ t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t) } t == "&Vom Bildschirm" { print $6; exit }')
    [[ -n $style ]] && (((style & 0x18000000) == 0x10000000))
}

# The hook has added "Vom Bildschirm", still hidden, to the chooser.
pick_button_added() { wininfo controls Farbe | grep -q ' &Vom Bildschirm$'; }

# Enter in the field opens the chooser, Alt+D its defining part, once the
# chooser stands whole, as a person sees it before pressing.
open_part() { # WHAT
    xdotool key Return
    wait_for 30 chooser_open || fail "$1: Enter should open the chooser"
    wait_for 10 pick_button_added || fail "$1: the chooser should have \"Vom Bildschirm\""
    xdotool key alt+d
    wait_for 10 part_open || fail "$1: Alt+D should open the defining part with \"Vom Bildschirm\""
}

# How a pick starts: Alt+V; Return held on the button, whose repeats and
# release were meant for the button (the focus is on it after a cancelled
# pick); or a double click on the button, whose second half was too and
# lands on the pick, once the pick shows.
start_pick() { # key, held or double, WHAT
    if [[ $1 == key ]]; then
        xdotool key alt+v
    elif [[ $1 == held ]]; then
        xdotool key alt+v
        wait_for 10 picking || fail "$2: Alt+V should start a pick"
        xdotool key Escape
        wait_for 10 not_picking || fail "$2: Escape should end the first pick"
        xdotool keydown Return sleep 1 keyup Return
    else
        local point
        point=$(control_center Farbe "&Vom Bildschirm")
        # shellcheck disable=SC2086
        xdotool mousemove $point click 1
        wait_for 10 picking || fail "$2: a click on \"Vom Bildschirm\" should start a pick"
        xdotool click 1
    fi
    wait_for 10 picking || fail "$2: \"Vom Bildschirm\" should start a pick"
}

hex_of() { # VALUE: #RRGGBB
    printf '#%02X%02X%02X' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255))
}

# start | what is done in the loupe (xdotool) | how the chooser is confirmed | the value | the case
value=0
cases=(
    "key|mousemove 1551 880 click 1|ok|$((0xc0281f))|a click on (31,40) of the primary monitor's pattern"
    "key|mousemove 210 890 key Right Right Right Down Down Left Up Return|enter|$((0xc00b0c))|the arrow keys and Enter from (10,10) of the left monitor's pattern"
    "key|mousemove 70 920 click 1|enter|$((0xcc6633))|a click on #3366cc on the left monitor"
    "key|mousemove 1551 880 mousedown 1 mousemove 70 920 mouseup 1|ok|$((0xc0281f))|a press on (31,40) of the primary monitor's pattern, released after a move onto the left monitor"
    "key|mousemove 1551 880 key Escape|ok||Escape"
    "key|mousemove 1551 880 click 3|ok||a right click"
    "key|mousemove 215 925 keydown Return sleep 1 keyup Return|enter|$((0x402d0f))|Return held in the loupe on (15,45) of the left monitor's pattern"
    "double|mousemove 1551 880 click 1|enter|$((0xc0281f))|a double click on the button, then a click"
    "held|mousemove 70 920 click 1|ok|$((0xcc6633))|Return held on the button, then a click"
)
for row in "${cases[@]}"; do
    IFS='|' read -r start acts confirm taken what <<<"$row"
    open_part "$what"
    start_pick "$start" "$what"
    # shellcheck disable=SC2086
    xdotool $acts
    wait_for 10 not_picking || fail "$what should end the pick"
    wait_for 10 chooser_open || fail "$what should leave the chooser open"
    # The keyboard back in the dialog, as Win32 sees it there: on Hex:, all
    # selected, after a color taken; on the button otherwise.
    wait_for 10 eval '[[ $(wininfo active) == Farbe ]]' || fail "after $what the chooser should be active, $(wininfo active) is"
    if [[ -n $taken ]]; then
        expect_focus Farbe "Edit $(hex_of "$taken")" "after $what"
    else
        expect_focus Farbe "Button &Vom Bildschirm" "after $what"
    fi
    if [[ $confirm == ok ]]; then
        click_control Farbe OK
    else
        xdotool key Return # after a pick, with no click in between
    fi
    chooser_closed "$what, then $confirm"
    value=${taken:-$value} # nothing taken: the chooser confirms the color it opened with
    expect_clipboard "$value" "$what, then $confirm"
    expect_field "$value" "$what, then $confirm"
done

# While a pick runs, one popup covers each monitor; at the screen's bottom
# right corner the loupe stands whole on the screen, left of and above the
# pointer: its 137x157 pixels at 96 dpi (LoupeSize) are all that differs from
# the corner's window.
open_part "the loupe in the corner"
start_pick key "the loupe in the corner"
geometries=$(for w in $(popups); do xdotool getwindowgeometry --shell "$w" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | paste -sd' '; done | sort)
[[ $geometries == "X=0 Y=0 WIDTH=1280 HEIGHT=1024"$'\n'"X=1280 Y=0 WIDTH=1280 HEIGHT=1024" ]] ||
    fail "a pick should cover each monitor with a popup of its own; it shows: $geometries"
# In Alt+Tab and on a taskbar, the pick's window carries the program's icon.
for w in $(popups); do
    wait_for 10 window_icons_match "$w" 2>/dev/null ||
        fail "the pick's window should carry the program's icon: $(window_icons_match "$w" 2>&1)"
done
# Under Wine a window manager may place a full-screen window on another
# monitor for a moment, and Wine moves the window after it. Moved so, each
# popup stays over its own monitor, and the pointer's moves there still
# reach the pick (the loupe follows below).
moved=$(wininfo moveall "Farbe vom Bildschirm" -1280 0 | sort)
[[ $moved == "-1280 0 1280 1024"$'\n'"0 0 1280 1024" ]] ||
    fail "a popup moved to the other monitor should stay over its own; the popups are at: $moved"
xdotool mousemove 2559 1023
points=()
for ((y = 824; y < 1024; y++)); do
    for ((x = 2360; x < 2560; x++)); do points+=("$x,$y"); done
done
loupe_box() { # the box of what differs from #c0ffee in the corner: LEFT TOP RIGHT BOTTOM (inclusive)
    paste -d' ' <(printf '%s\n' "${points[@]}") <(screen_colors "${points[@]}") |
        awk '$2 != "#c0ffee" { split($1, p, ","); if (!n++) { l = r = p[1]; t = b = p[2] }
             if (p[1] < l) l = p[1]; if (p[1] > r) r = p[1]; if (p[2] < t) t = p[2]; if (p[2] > b) b = p[2] }
             END { if (n) print l, t, r, b }'
}
loupe_in_corner() {
    local l t r b
    read -r l t r b < <(loupe_box) || return 1
    ((r - l + 1 == 137 && b - t + 1 == 157 && r < 2559 && b < 1023))
}
wait_for 10 loupe_in_corner || fail "in the screen's corner the loupe should stand whole left of and above the pointer; what differs is $(loupe_box)"
xdotool key Escape
wait_for 10 not_picking || fail "Escape should end the pick in the corner"
click_control Farbe OK
chooser_closed "OK after the pick in the corner"

# Interrupted, a pick leaves a state that holds together: no popup; the
# chooser open, enabled and working, with the main window disabled, or
# closed, with the main window enabled and active. The keyboard is then
# where Windows puts it, with nothing activated by hand: a key pressed next
# reaches the chooser that stays, or the main window once the chooser has
# closed. Another program's window is there to take the keyboard.
#   what interrupts (xdotool, or a command) | the pick then: ended or going |
#   the chooser then: open or closed | the keyboard then: chooser, main, elsewhere or any | the case
xmessage -geometry +300+300 "Ein anderes Programm" >/dev/null 2>&1 &
painters+=($!)
wait_for 10 eval '[[ -n $(titled xmessage) ]]' || fail "xmessage did not show"
activate "$program_window" Doverar
other_program() { xdotool windowactivate "$(titled xmessage)"; }
close_from_x() { "$helpers/close_window" "$(titled Farbe)"; }
interruptions=(
    "key alt+F4|ended|open|chooser|Alt+F4, which closes the pick in front"
    "close_from_x|going|open|chooser|the window manager's close of the chooser, which Wine refuses while it is disabled"
    "key alt+Tab sleep 0.5 key alt+Tab|any|open|any|Alt+Tab twice"
    "other_program|ended|open|elsewhere|another program activated"
)
# Any program may end the dialog with a message, sent (handled inside the
# pick's wait for its next message) or posted (as a taskbar does).
for how in send:sent post:posted; do
    for message in close:WM_CLOSE sysclose:SC_CLOSE cancel:IDCANCEL ok:IDOK; do
        interruptions+=("wininfo ${how%:*} Farbe ${message%:*}|ended|closed|main|${message#*:} ${how#*:} to the chooser from outside")
    done
done
main_enabled() { [[ $(wininfo state Doverar) == *" enabled "* ]]; }
for row in "${interruptions[@]}"; do
    IFS='|' read -r act pick after keyboard what <<<"$row"
    chooser_open || open_part "$what"
    set_clipboard "(vor $what)"
    start_pick key "$what"
    # shellcheck disable=SC2086
    case $act in
        key\ *) xdotool $act ;;
        *) $act ;;
    esac
    if [[ $pick == going ]]; then
        sleep 1
        picking || fail "$what should leave the pick going"
    fi
    if [[ $pick != ended ]] && picking; then
        xdotool key Escape
    fi
    wait_for 10 not_picking || fail "$what should end the pick, or leave it working: no popup should be left"
    if [[ $after == open ]]; then
        chooser_open || fail "$what should leave the chooser open"
        [[ $(wininfo state Farbe) == *" enabled "* ]] || fail "after $what the chooser should be enabled again"
        ! main_enabled || fail "after $what the main window should stay disabled while the chooser is open"
        [[ $keyboard == chooser ]] || activate "$(titled Farbe)" Farbe
        expect_focus Farbe "Button &Vom Bildschirm" "after $what"
        xdotool key Escape
    else
        wait_for 30 no_dialog || fail "$what should close the chooser"
    fi
    if [[ $keyboard == elsewhere ]]; then
        # Windows activates the chooser's owner as the chooser goes; Wine 8
        # does so too, but leaves the X keyboard to the window manager, which
        # gives it back to the window that had it last, the other program.
        wait_for 30 no_dialog || fail "$what, then Escape should close the chooser"
        activate "$program_window" Doverar
    fi
    chooser_closed "$what, then Escape"
    main_enabled || fail "after $what, once the chooser is closed, the main window should be enabled"
    if [[ $act == *" ok" ]]; then
        # Confirmed: the color the chooser had before the pick, copied.
        expect_clipboard "$value" "after $what"
    fi
    # Ctrl+C, the key pressed next, reaches the main window's field.
    expect_field "$value" "after $what"
done
xdotool key alt+F4
expect_ended_cleanly Alt+F4

# Left alone, a pick ends itself (here after a second and a half, in the
# test program that opens the chooser with that limit), says so on the
# button, and the keyboard is back with the chooser: Escape cancels it.
# Keys or pointer moves restart the limit: a few tenths of a second apart,
# they keep it going for twice as long.
start_exe "$winprograms/chooser.exe" Farbe 1500
activate "$program_window" Farbe
xdotool key alt+d
wait_for 10 part_open || fail "Alt+D should open the test chooser's defining part"
note="Vom Bildschirm ist nach 2 Sekunden ohne Eingabe beendet worden."
for act in "key Right" "mousemove_relative -- 2 0" "mousemove_relative -- -2 0"; do
    start_pick key "the test chooser, kept going by $act"
    for _ in {1..8}; do
        # shellcheck disable=SC2086
        xdotool $act
        sleep 0.4
    done
    picking || fail "a pick given $act every few tenths of a second should not end by itself"
    wait_for 20 not_picking || fail "a pick left alone should end by itself"
    wait_for 10 chooser_open || fail "a pick that ended by itself should leave the chooser open"
    wait_for 10 eval '[[ $(wininfo tips) == "$note" ]]' ||
        fail "a pick that ended by itself should say so on the button; the tips shown: $(wininfo tips)"
    expect_focus Farbe "Button &Vom Bildschirm" "after a pick that ended by itself"
done
xdotool key Escape
wait_for 30 program_ended || fail "Escape after a pick that ended by itself should cancel the test chooser"
[[ $(tr -d '\r' <"$program_log") == cancelled ]] || fail "the test chooser should print \"cancelled\", it printed $(cat "$program_log")"
echo PASS
