#!/usr/bin/env bash
# Runs one of the Windows test scripts with the 32-bit wine (tools/wine32,
# set up once per machine by tools/wine32-setup) in place of the host's: the
# scripts take it from DOVERAR_WINE (tests/support/wine.sh). Where the 32-bit
# wine cannot be set up, the test is skipped (exit code 77), saying why.
#
# Usage: with-wine32.sh SCRIPT ARGS...
set -euo pipefail
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
status=0
"$tools/wine32-setup" >/dev/null || status=$?
if ((status == 77)); then
    echo "SKIPPED: the 32-bit wine cannot be set up on this machine (tools/wine32-setup says why, in this output)"
    exit 77
elif ((status != 0)); then
    echo "FAIL: the 32-bit wine is not set up (tools/wine32-setup says what failed, in this output)"
    exit 1
fi
export DOVERAR_WINE=$tools/wine32
exec bash "$@"
