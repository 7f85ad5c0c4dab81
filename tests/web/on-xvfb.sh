#!/usr/bin/env bash
# Runs a command (a web test, its browser's window shown, the clipboard the
# X server's) on an X server of its own, as the end-to-end tests do: its display number taken
# under their lock, the server ended with the command.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
start_xserver
status=0
"$@" || status=$?
exit "$status"
