#!/usr/bin/env bash
# The program started where no window can be opened: no display at all, a
# display that no server serves, a platform that does not exist. Each time it
# must say so in one line on stderr and end with exit code 1: no crash, no
# core dump, nothing on stdout.
#
# Usage: no-display.sh DOVERAR
set -uo pipefail
doverar=$(realpath "$1")
source "$(dirname "$0")/../support/e2e.sh"
dir=$session_dir
mkdir "$dir/home" "$dir/work"
mkdir -m 700 "$dir/runtime"

# A display number that no test's server can take while this one runs.
reserve_display || exit 1
free_display=$e2e_display

failures=0
run() { # NAME ENV-ASSIGNMENTS...
    local name=$1
    shift
    local status=0
    (
        cd "$dir/work" || exit 99
        ulimit -c unlimited 2>/dev/null # a crash would leave a core file here
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
            HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" "$@" "$doverar"
    ) >"$dir/stdout" 2>"$dir/stderr" || status=$?
    local problems=()
    ((status == 1)) || problems+=("exit status $status, should be 1")
    [[ -s $dir/stdout ]] && problems+=("it wrote to stdout")
    local lines
    lines=$(wc -l <"$dir/stderr")
    ((lines == 1)) || problems+=("stderr has $lines lines, should have one")
    grep -q '^doverar: kann kein Fenster öffnen: .' "$dir/stderr" ||
        problems+=("stderr does not say that no window can be opened, and why")
    if compgen -G "$dir/work/core*" >/dev/null; then
        problems+=("it left a core dump")
        rm -f "$dir"/work/core*
    fi
    if ((${#problems[@]})); then
        echo "FAIL: $name:"
        printf '  %s\n' "${problems[@]}"
        echo "  its stderr:"
        sed 's/^/    /' "$dir/stderr"
        failures=$((failures + 1))
    else
        echo "ok: $name: $(cat "$dir/stderr")"
    fi
}

run "no display at all"
run "the X11 platform asked for, no display" QT_QPA_PLATFORM=xcb
run "a display that no server serves" DISPLAY=":$free_display"
run "a Wayland session whose compositor is gone" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=gone
run "a platform that does not exist" QT_QPA_PLATFORM=nosuchplatform

((failures == 0))
