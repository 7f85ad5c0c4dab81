#!/usr/bin/env bash
# The program as a screen reader sees it: on a private X server and a private
# session bus with the desktop's accessibility bus, read and driven by a real
# AT-SPI client (atspi.py, on Debian's pyatspi).
#
# Usage: atspi.sh DOVERAR HELPERS
set -euo pipefail
doverar=$1
helpers=$2
here=$(cd "$(dirname "$0")" && pwd)

# The buses are this test's own: a session bus from dbus-run-session, and an
# accessibility bus whose socket lies in a runtime folder of its own (else
# it is ~/.cache/at-spi/bus, which any other session's bus may remove).
if [[ -z ${DOVERAR_ATSPI_SESSION:-} ]]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/doverar-atspi.XXXXXX")
    status=0
    DOVERAR_ATSPI_SESSION=1 XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash "$0" "$@" || status=$?
    rm -rf "$runtime"
    exit $status
fi

source "$here/../support/e2e.sh"
[[ -x /usr/libexec/at-spi-bus-launcher ]] || fail "no accessibility bus launcher (Debian's at-spi2-core)"

start_xserver || fail "no X server"
# Asking for the accessibility bus's address starts it, through the session
# bus, as a desktop session does; it ends with the session bus.
a11y_bus_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
        grep -q 'unix:'
}
wait_for 20 a11y_bus_ready || fail "the accessibility bus did not start"

program_env=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
# A key event that Qt's AT-SPI adaptor still holds for the registry at exit is
# left behind (tests/lsan.supp). Its stack, taken the fast way through
# libQt6Gui, can stop before the frame that the suppression names.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
start_program "$doverar" || fail "the program did not start"

# Debian's python, whatever else is first on the PATH: pyatspi is its module.
/usr/bin/python3 "$here/atspi.py" "$window_pid" "$program_window" || fail "the accessibility bus showed a fault"
close_program || fail "closing the window"
echo PASS
