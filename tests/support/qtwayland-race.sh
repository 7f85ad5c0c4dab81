#!/usr/bin/env bash
# Runs a test of the program on Qt's Wayland platform, and once more when,
# and only when, it died of a race inside Debian 12's Qt 6.4 Wayland client:
# a window hidden by the main thread while the client's event thread still
# held one of its objects, which libwayland's wl_proxy_unref asserts on. The
# program's code has no part in it; any other failure fails at once.
#
# Usage: qtwayland-race.sh COMMAND [ARG...]
set -uo pipefail
log=$(mktemp "${TMPDIR:-/tmp}/doverar-wayland.XXXXXX")
trap 'rm -f "$log"' EXIT
status=0
for attempt in 1 2; do
    "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    ((status == 0)) && exit 0
    grep -qF "wl_proxy_unref: Assertion \`proxy->refcount > 0' failed" "$log" || exit "$status"
    ((attempt == 1)) && echo "qtwayland-race.sh: Qt's Wayland client hit its race in wl_proxy_unref; the whole test runs again" >&2
done
exit "$status"
