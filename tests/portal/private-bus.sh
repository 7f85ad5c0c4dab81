#!/usr/bin/env bash
# Runs a command on a session bus of its own (a private dbus-daemon), and with
# --wayland on a headless weston of its own too; both end with it.
#
# Usage: private-bus.sh [--wayland|--xwayland] [--monitor FILE] COMMAND [ARG...]
#   --xwayland       as an X client in a Wayland session: on an X server of its
#                    own (Xvfb), with WAYLAND_DISPLAY set and XDG_SESSION_TYPE not
#   --monitor FILE   records every message on the bus into FILE (dbus-monitor)
set -euo pipefail
wayland=false
xwayland=false
monitor=""
while (($#)); do
    case $1 in
    --wayland) wayland=true; shift ;;
    --xwayland) xwayland=true; shift ;;
    --monitor) monitor=$2; shift 2 ;;
    *) break ;;
    esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/doverar-bus.XXXXXX")
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # Only ours: the X server of --xwayland ends after this.
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
if $xwayland; then
    # Its X server, on a display number no other test holds.
    source "$(dirname "$0")/../support/e2e.sh"
    on_exit cleanup
else
    trap cleanup EXIT
    trap 'exit 130' INT TERM HUP
fi

wait_for() { # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"

# A session bus that lets anyone own any name and lets a monitor listen.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address=3 3>"$work/address" &
pids+=($!)
wait_for 20 test -s "$work/address" || { echo "private-bus.sh: dbus-daemon did not start" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

if [[ -n $monitor ]]; then
    dbus-monitor --session >"$monitor" 2>&1 &
    pids+=($!)
    # The bus greets the monitor with its name once it listens.
    wait_for 20 grep -q 'member=NameAcquired' "$monitor" || { echo "private-bus.sh: dbus-monitor did not start" >&2; exit 1; }
fi

if $wayland; then
    weston --backend=headless-backend.so --socket=doverar-test --idle-time=0 >"$work/weston.log" 2>&1 &
    pids+=($!)
    wait_for 20 test -S "$XDG_RUNTIME_DIR/doverar-test" || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }
    unset DISPLAY
    export WAYLAND_DISPLAY=doverar-test QT_QPA_PLATFORM=wayland
fi

if $xwayland; then
    start_xserver || exit 1
    export XDG_RUNTIME_DIR=$work/runtime
    # Only this tells of the Wayland session; the compositor is not needed.
    unset XDG_SESSION_TYPE
    export WAYLAND_DISPLAY=doverar-absent QT_QPA_PLATFORM=xcb
fi

status=0
"$@" || status=$?
exit "$status"
