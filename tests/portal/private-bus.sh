#!/usr/bin/env bash
# Runs a command on a session bus of its own (a private dbus-daemon), and with
# --wayland on a headless weston of its own too; both end with it.
#
# Usage: private-bus.sh [--wayland] [--monitor FILE] COMMAND [ARG...]
#   --monitor FILE   records every message on the bus into FILE (dbus-monitor)
set -euo pipefail
wayland=false
monitor=""
while (($#)); do
    case $1 in
    --wayland) wayland=true; shift ;;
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
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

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

status=0
"$@" || status=$?
exit "$status"
