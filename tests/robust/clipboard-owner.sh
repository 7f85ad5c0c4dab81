#!/usr/bin/env bash
# The clipboard held by another program when a color is chosen: first a plain
# owner (xclip, which keeps it until someone takes it), then a clipboard
# manager, which takes every new text over and keeps it. Either way another
# program reads the chosen value afterwards; with the manager it is still
# there once the program has ended.
#
# Usage: clipboard-owner.sh DOVERAR HELPERS   (HELPERS: the folder with close_window)
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"

holder_pid=""
manager_log="$session_dir/manager.log"
stop_holder() {
    e2e_end "$holder_pid"
    holder_pid=""
}
on_exit stop_holder

# 0x123456, red in the lowest byte: what the chooser confirms after it is applied.
value=1193046

# Applies the value, then chooses and confirms, all by keyboard.
choose_value() {
    xdotool windowfocus --sync "$program_window"
    xdotool key Tab
    xdotool type "$value"
    choose "Tab space shift+Tab Return" Return
}

start_xserver || fail "no X server"

# 1. A plain owner: xclip serves "other" until another program takes the clipboard.
printf other | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
holder_pid=$!
wait_for 10 clipboard_is other || fail "xclip should own the clipboard with \"other\""
start_program "$doverar" || fail "the program did not start"
choose_value
wait_for 10 clipboard_is "$value" ||
    fail "after choosing, another program should read \"$value\" from the clipboard, it reads \"$(clipboard)\""
wait_for 10 gone "$holder_pid" || fail "the earlier owner should have lost the clipboard"
holder_pid=""
close_program || fail "closing the window"

# 2. A clipboard manager: whenever it loses the clipboard it reads the new
# text and takes the clipboard back with it, so that the text outlives its program.
(
    text=other
    while true; do
        echo "owns: $text" >>"$manager_log"
        printf %s "$text" | xclip -i -selection clipboard -quiet >/dev/null 2>&1 || true
        text=$(timeout 10 xclip -o -selection clipboard 2>/dev/null) || text=""
    done
) &
holder_pid=$!
wait_for 10 clipboard_is other || fail "the manager should own the clipboard with \"other\""
start_program "$doverar" || fail "the program did not start"
choose_value
manager_owns_value() { grep -qx "owns: $value" "$manager_log"; }
wait_for 10 manager_owns_value ||
    fail "the manager should have read \"$value\" from the program; it owns: $(tail -n1 "$manager_log")"
wait_for 10 clipboard_is "$value" || fail "the clipboard should hold \"$value\", it holds \"$(clipboard)\""
close_program || fail "closing the window"
clipboard_is "$value" || fail "after the program ended the manager should still hold \"$value\""
echo "PASS"
