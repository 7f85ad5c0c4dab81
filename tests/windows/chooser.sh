#!/usr/bin/env bash
# The system's color dialog with what the program's hook adds to its
# defining part, under Wine, used as a person uses it: "Hex:" taking the
# web's colors as the Linux chooser does (six digits as soon as they stand,
# three on Tab or Enter, Enter on no color confirming nothing) and following
# a color typed into Red; "Vom Bildschirm" on Alt+V, through the test
# program that opens the dialog with a short idle limit for the pick; the
# added controls inside the opened dialog, over none of its own, at 96 and
# 144 dpi, disabled until the part opens, in the tab order right after
# "Farbe hinzufügen"; and the names screen readers would read, the label
# right before its field.
#
# Usage: chooser.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

# A control of the chooser, found by its text: CLASS X Y WIDTH HEIGHT STYLE TEXT.
control() { # TEXT
    wininfo controls Farbe | awk -v text="$1" '{ t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t) } t == text { print; exit }'
}
# The field right after the label "He&x:" in Z order: its text.
hex_text() {
    wininfo controls Farbe | awk '{ t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t) }
        found { print t; exit } $1 == "Static" && t == "He&x:" { found = 1 }'
}
# The dialog's own Red field: the edit after the label "&Rot:".
red_text() {
    wininfo controls Farbe | awk '{ t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t) }
        found { print t; exit } $1 == "Static" && t == "&Rot:" { found = 1 }'
}
# "Vom Bildschirm" and "Hex:" are shown and enabled (WS_VISIBLE, not WS_DISABLED).
part_open() {
    wininfo controls Farbe | awk '{ t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t) }
        (t == "&Vom Bildschirm" || t == "He&x:") && substr($6, 3, 1) == "5" && substr($6, 4, 1) ~ /[0-7]/ { n++ } END { exit n != 2 }'
}
hex_is() { [[ $(hex_text) == "$1" ]]; }
red_is() { [[ $(red_text) == "$1" ]]; }

# Opens the chooser with Enter, waits for it, and opens its defining part with
# Alt+D ("Farben &definieren >>").
open_part() { # WHAT
    xdotool key Return
    wait_for 30 eval '[[ -n $(wininfo window Farbe) ]]' || fail "$1: Enter should open the chooser"
    wait_for 10 eval '[[ -n $(control "&Vom Bildschirm") ]]' || fail "$1: the chooser should have \"Vom Bildschirm\""
    ! part_open || fail "$1: \"Vom Bildschirm\" and \"Hex:\" should wait, hidden and disabled, until the part opens"
    xdotool key alt+d
    wait_for 10 part_open || fail "$1: Alt+D should open the defining part, with \"Vom Bildschirm\" and \"Hex:\" in it"
}

# Every added control lies inside the opened dialog's client area and over
# none of the dialog's shown controls.
check_layout() { # WHEN
    local cw ch problems
    read -r _ _ cw ch < <(wininfo client Farbe)
    problems=$(wininfo controls Farbe | awk -v cw="$cw" -v ch="$ch" '
        { t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t)
          n++; x[n] = $2; y[n] = $3; w[n] = $4; h[n] = $5; text[n] = t; shown[n] = int(substr($6, 3, 1)) % 2
          if (after) { added[n] = 1; after = 0 }
          if (t == "&Vom Bildschirm" || t == "He&x:") { added[n] = 1; after = (t == "He&x:") } }
        END {
          for (i = 1; i <= n; i++) {
            if (!added[i]) continue
            if (x[i] < 0 || y[i] < 0 || x[i] + w[i] > cw || y[i] + h[i] > ch)
              printf "%s at %d,%d %dx%d is not inside the client area %dx%d; ", text[i], x[i], y[i], w[i], h[i], cw, ch
            for (j = 1; j <= n; j++)
              if (j != i && shown[j] && w[j] > 0 && h[j] > 0 &&
                  x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i])
                printf "%s at %d,%d %dx%d overlaps \"%s\" at %d,%d %dx%d; ", text[i], x[i], y[i], w[i], h[i], text[j], x[j], y[j], w[j], h[j]
          } }')
    [[ -z $problems ]] || fail "$1: $problems"
}

start_wine_session "$prefix"
start_exe "$doverar" Doverar
expect_focus Doverar "Button Farbe wählen" "at start"
xdotool key Tab # the value field: Enter opens the chooser from there, and the focus comes back to it
expect_field 0 "at start"

# What screen readers would read, and the layout at 96 dpi.
open_part "the first chooser"
names=$(wininfo names Farbe)
grep -qx "Button Vom Bildschirm" <<<"$names" || fail "the button should be named \"Vom Bildschirm\"; names: $names"
grep -A1 -x "Static Hex:" <<<"$names" | tail -n1 | grep -qx "Edit Hex:" ||
    fail "the label \"Hex:\" should come right before its field, which it names; names: $names"
check_layout "at 96 dpi"
# In the tab order the row follows "Farbe hinzufügen": the button, then the field of Hex:.
tab_order=("Edit #000000" "Button &Vom Bildschirm" "Button Farbe &hinzufügen")
xdotool key alt+x
expect_focus Farbe "${tab_order[0]}" "Alt+X"
for ((i = 1; i < 3; i++)); do
    xdotool key shift+Tab
    expect_focus Farbe "${tab_order[i]}" "Shift+Tab from \"${tab_order[i - 1]}\""
done
for ((i = 1; i >= 0; i--)); do
    xdotool key Tab
    expect_focus Farbe "${tab_order[i]}" "Tab from \"${tab_order[i + 1]}\""
done
[[ $(hex_text) == "#000000" ]] || fail "Hex: should show the chooser's color, black, as #000000; it shows $(hex_text)"
# Hex: follows a color typed into Red.
xdotool key alt+r
xdotool type 255
wait_for 10 hex_is "#FF0000" || fail "after 255 typed into Red, Hex: should show #FF0000, it shows $(hex_text)"
xdotool key Escape
chooser_closed Escape
expect_field 0 "after cancelling"

# The table of "Hex:" that every platform's test reads, row by row, each in
# a new chooser, reached by Alt+X: each opens on the color the row before
# confirmed, as the table writes it.
hex_table=$(dirname "$0")/../support/hex.txt
channel() { echo $((16#${1:$2:2})); } # COLOR OFFSET
value_of() { echo $(($(channel "$1" 1) + 256 * $(channel "$1" 3) + 65536 * $(channel "$1" 5))); }
rows=()
while IFS=$'\t' read -r _ typed typing key after selected color; do
    rows+=("$typed|$key|$(channel "$typing" 1)|$after|$selected|$(value_of "$color")")
done < <(grep $'\t' "$hex_table")
((${#rows[@]} > 0)) || fail "the table of Hex: ($hex_table) has no rows"
for row in "${rows[@]}"; do
    IFS='|' read -r typed key red after selected value <<<"$row"
    [[ $key == - ]] && key=
    case="\"$typed\"${key:+ and $key}"
    open_part "$case"
    xdotool key alt+x
    expect_focus Farbe "Edit $(hex_text)" "$case: Alt+X"
    xdotool type -- "$typed"
    wait_for 10 hex_is "$typed" || fail "$case: Hex: should hold what was typed, it holds $(hex_text)"
    wait_for 10 red_is "$red" || fail "$case: while \"$typed\" stands Red should be $red, it is $(red_text)"
    if [[ -n $key ]]; then
        xdotool key "$key"
    fi
    if [[ $after == confirmed ]]; then
        chooser_closed "$case"
    else
        wait_for 10 hex_is "$after" || fail "$case: Hex: should then show $after, it shows $(hex_text)"
        [[ -n $(wininfo window Farbe) ]] || fail "$case: the chooser should still be open"
        if [[ $selected == yes ]]; then
            set_clipboard "(nothing copied)"
            xdotool key ctrl+c
            wait_for 10 windows_clipboard_is "$after" ||
                fail "$case: Hex: should keep the focus with all of \"$after\" selected; Ctrl+C copied \"$(wininfo clipboard)\""
        fi
        # Each chooser's OK stands where the last one's did: xdotool's --sync
        # would wait for a move that never comes.
        xdotool mousemove 0 0
        click_control Farbe OK
        chooser_closed "OK after $case"
    fi
    expect_field "$value" "after $case"
done
xdotool key alt+F4
expect_ended_cleanly Alt+F4

# Alt+V presses "Vom Bildschirm": a pick that ends without a color (here
# after a short idle limit) gives the keyboard back to the button and leaves
# the chooser open; nothing is confirmed until OK.
chooser_says() { tr -d '\r' <"$program_log" | grep -qx "$1"; }
start_exe "$winprograms/chooser.exe" Farbe 300
activate "$program_window" Farbe
xdotool key alt+d
wait_for 10 part_open || fail "Alt+D should open the test chooser's defining part"
xdotool key alt+v
# The button has the focus as soon as Alt+V is pressed: the note says the
# pick has come and gone.
wait_for 20 eval '[[ $(wininfo tips) == "Vom Bildschirm ist nach 1 Sekunde ohne Eingabe beendet worden." ]]' ||
    fail "Alt+V should start a pick that ends by itself and says so; the tips shown: $(wininfo tips)"
expect_focus Farbe "Button &Vom Bildschirm" "after Alt+V and a pick that took nothing"
[[ -n $(wininfo window Farbe) ]] || fail "a pick should not close the chooser"
xdotool key alt+x
xdotool type "#0000FF"
xdotool key Return
wait_for 30 program_ended || fail "Enter on #0000FF should confirm the test chooser"
wait_for 10 chooser_says 16711680 || fail "the test chooser should print 16711680 for #0000FF, it printed $(cat "$program_log")"

# At 144 dpi the added controls still fit inside the dialog and over none of its own.
set_dpi 144
start_exe "$doverar" Doverar
expect_focus Doverar "Button Farbe wählen" "at 144 dpi"
[[ $(wininfo dpi) == 144 ]] || fail "the program should get 144 dpi, it gets $(wininfo dpi)"
open_part "at 144 dpi"
check_layout "at 144 dpi"
xdotool key Escape
chooser_closed Escape
echo PASS
