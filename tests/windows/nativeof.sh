#!/usr/bin/env bash
# The route from a window handle to the layer's object, checked in the
# program's own process (tests/windows/programs/nativeof.cpp): the main
# window's windows lead to their controls, another object's window to none.
#
# Usage: nativeof.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 winprograms=$3
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

start_xserver || fail "no X server"
use_prefix "$prefix"
status=0
wine "$winprograms/nativeof.exe" >"$program_log" 2>&1 || status=$?
tr -d '\r' <"$program_log"
((status == 0)) || fail "nativeof.exe ended with $status"
