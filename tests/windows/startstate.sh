#!/usr/bin/env bash
# The start state from the show command under Wine: started by another
# program (programs/launch.cpp) with SW_SHOWMAXIMIZED the window is
# maximized, with SW_SHOWMINNOACTIVE minimized and not active, with any
# other (here SW_SHOWMINIMIZED and SW_SHOWNORMAL) normal; and the program
# ends with 0.
#
# Usage: startstate.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3 helpers=$4
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

start_wine_session "$prefix"

state_is() { # STATE
    [[ $(wininfo state Doverar) == "$1" ]]
}
active_is() { # TITLE
    [[ $(wininfo active) == "$1" ]]
}
for start in "3 maximized active" "7 minimized inactive" "2 normal active" "1 normal active"; do
    read -r show want activity <<<"$start"
    LANG=de_DE.UTF-8 wine "$winprograms/launch.exe" "$show" "$doverar" >"$program_log" 2>&1 &
    program_pid=$!
    wait_for 60 eval '[[ -n $(wininfo state Doverar) ]]' || fail "started with show command $show, the program showed no window"
    wait_for 10 state_is "$want enabled no-owner" ||
        fail "started with show command $show, the window should be $want (no owner), it is: $(wininfo state Doverar)"
    if [[ $activity == active ]]; then
        wait_for 10 active_is Doverar || fail "started with show command $show, the window should be active: $(wininfo active) is"
    else
        ! active_is Doverar || fail "started with show command $show, the window should not be active"
    fi
    wininfo close Doverar
    expect_ended_cleanly "closing the window started with show command $show"
done
echo PASS
