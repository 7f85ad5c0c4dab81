#!/usr/bin/env bash
# The program on a Wayland compositor (weston, headless): it connects, names
# itself, gets its window configured by the compositor and paints into it.
set -euo pipefail
doverar=$1
source "$(dirname "$0")/../support/e2e.sh"
work=$session_dir
compositor=""
program=""
on_exit 'e2e_end "$program"; e2e_end "$compositor"'

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
weston --backend=headless-backend.so --socket=doverar-test --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
compositor_ready() { [[ -S $XDG_RUNTIME_DIR/doverar-test ]]; }
wait_for 10 compositor_ready || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

unset DISPLAY
# There before the program starts, or the first look for its lines would
# find no file and end the wait at once.
: >"$work/out.log"
WAYLAND_DISPLAY=doverar-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$doverar" >"$work/out.log" 2>&1 &
program=$!

# A buffer attached to the surface after the compositor's configure: painted.
painted() {
    gone "$program" && return 2
    grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/out.log" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/out.log"
}
wait_for 20 painted || true

fail() { echo "FAIL: $1"; grep -v '^\[' "$work/out.log" | head -20; exit 1; }
gone "$program" && fail "the program ended on its own"
grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/out.log" || fail "the compositor never configured the window"
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/out.log" || fail "the window was never painted"
grep -q 'set_title("Doverar")' "$work/out.log" || fail "the window's title is not Doverar"
grep -q 'set_app_id("org.doverar.Doverar")' "$work/out.log" || fail "the app id does not match the desktop entry"
echo "PASS: shown on Wayland"
