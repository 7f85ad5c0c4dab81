#!/usr/bin/env bash
# The program on a Wayland compositor (weston, headless): it connects, names
# itself, gets its window configured by the compositor and paints into it.
set -euo pipefail
doverar=$1
work=$(mktemp -d)
compositor=""
program=""
cleanup() {
    [[ -n "$program" ]] && kill "$program" 2>/dev/null || true
    [[ -n "$compositor" ]] && kill "$compositor" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
weston --backend=headless-backend.so --socket=doverar-test --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/doverar-test ]] && break
    sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/doverar-test ]] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

unset DISPLAY
WAYLAND_DISPLAY=doverar-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$doverar" >"$work/out.log" 2>&1 &
program=$!

# A buffer attached to the surface after the compositor's configure: painted.
for _ in $(seq 200); do
    grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/out.log" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/out.log" && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
done

fail() { echo "FAIL: $1"; grep -v '^\[' "$work/out.log" | head -20; exit 1; }
kill -0 "$program" 2>/dev/null || fail "the program ended on its own"
grep -q 'xdg_toplevel@[0-9]*\.configure' "$work/out.log" || fail "the compositor never configured the window"
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/out.log" || fail "the window was never painted"
grep -q 'set_title("Doverar")' "$work/out.log" || fail "the window's title is not Doverar"
grep -q 'set_app_id("org.doverar.Doverar")' "$work/out.log" || fail "the app id does not match the desktop entry"
echo "PASS: shown on Wayland"
