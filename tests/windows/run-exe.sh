#!/usr/bin/env bash
# Runs a Windows console program (a test) under Wine, on a copy of the test
# run's prefix, without a display; exits with its exit code.
#
# Usage: run-exe.sh PREFIX EXE [ARGS...]
set -euo pipefail
template=$1
shift
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"
unset DISPLAY WAYLAND_DISPLAY
use_prefix "$template"
status=0
wine "$@" || status=$?
exit "$status"
