#!/usr/bin/env bash
# The program starts without a word to the desktop portal: on a Wayland
# session with a session bus (run under private-bus.sh --wayland --monitor
# BUSLOG), from start to its painted window, the bus carries nothing from the
# program but Qt's own question for the accessibility bus to the bus itself.
#
# Usage: private-bus.sh --wayland --monitor BUSLOG quiet-start.sh DOVERAR BUSLOG
set -euo pipefail
doverar=$1
buslog=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/doverar-quiet.XXXXXX")
program=""
trap '[[ -n $program ]] && kill "$program" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- the bus ---" >&2
    grep -E '^(method call|signal|error)' "$buslog" >&2 || true
    exit 1
}

WAYLAND_DEBUG=client "$doverar" >"$work/out.log" 2>&1 &
program=$!
painted() {
    grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/out.log" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/out.log"
}
for _ in $(seq 300); do
    painted && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done
painted || fail "the program did not show its window: $(grep -v '^\[' "$work/out.log" | head -5)"
kill "$program"
wait "$program" 2>/dev/null || true
program=""

# Every call on the bus, but those of the bus daemon's own interface.
calls=$(grep -E '^method call' "$buslog" | grep -v 'destination=org.freedesktop.DBus ' || true)
[[ -z $calls ]] || fail "at start-up the program called: $calls"
! grep -qi portal "$buslog" || fail "the portal was mentioned on the bus at start-up"
echo "PASS: no call on the bus at start-up but the bus's own"
