# The program on a private X server, for the end-to-end tests and the
# screenshot. Source it from bash; it needs Xvfb and xdotool, and cleans up
# the server, the program and its files on exit.
#
# start_xserver             starts Xvfb on a free display and exports DISPLAY
# start_program DOVERAR     starts the program with a fresh home; sets
#                           program_pid, program_log and program_window
# wait_for SECONDS COMMAND  runs COMMAND until it succeeds; fails after SECONDS,
#                           or at once when COMMAND fails with more than 1
# close_program CLOSER      closes the window as a window manager's close button
#                           does (CLOSER is the close_window helper), waits for
#                           the program and fails, saying why, unless it ended with 0

session_dir=$(mktemp -d "${TMPDIR:-/tmp}/doverar-session.XXXXXX")
xvfb_pid=""
program_pid=""
program_log="$session_dir/program.log"
program_window=""
lsan_suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp

session_cleanup() {
    local pid
    for pid in "$program_pid" "$xvfb_pid"; do
        if [[ -n $pid ]] && kill "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$session_dir"
}
trap session_cleanup EXIT
trap 'exit 130' INT TERM HUP

wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    local status
    while true; do
        status=0
        "$@" || status=$?
        ((status == 0)) && return 0
        ((status == 1 && SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

start_xserver() {
    local fd
    # Xvfb writes the display number it found free once it accepts clients.
    exec {fd}>"$session_dir/display"
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
        >"$session_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {fd}>&-
    if ! wait_for 20 grep -q '^[0-9]' "$session_dir/display"; then
        echo "Xvfb did not start:" >&2
        cat "$session_dir/xvfb.log" >&2
        return 1
    fi
    DISPLAY=:$(head -n1 "$session_dir/display")
    export DISPLAY
    # Qt's helpers in this shell (the grab helper) want a runtime folder too.
    export XDG_RUNTIME_DIR="$session_dir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

program_shows_window() {
    kill -0 "$program_pid" 2>/dev/null || return 2
    program_window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
    [[ -n $program_window ]]
}

start_program() {
    mkdir -p "$session_dir"/{home,config,data,cache}
    # A clean environment: no desktop settings, no platform theme, nobody's Qt settings.
    env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        HOME="$session_dir/home" XDG_CONFIG_HOME="$session_dir/config" \
        XDG_DATA_HOME="$session_dir/data" XDG_CACHE_HOME="$session_dir/cache" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
        LSAN_OPTIONS="suppressions=$lsan_suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        "$1" >"$program_log" 2>&1 &
    program_pid=$!
    if ! wait_for 30 program_shows_window; then
        echo "The program showed no window within 30 s. Its output:" >&2
        cat "$program_log" >&2
        return 1
    fi
}

program_ended() { # gone, or a zombie waiting for us
    local stat
    read -r stat 2>/dev/null <"/proc/$program_pid/stat" || return 0
    stat=${stat##*) }
    [[ $stat == Z* ]]
}

close_program() {
    local status=0
    "$1" "$program_window" || { echo "cannot close the window" >&2; return 1; }
    if ! wait_for 30 program_ended; then
        echo "the program should end when its window is closed, it still runs" >&2
        return 1
    fi
    wait "$program_pid" || status=$?
    program_pid=""
    ((status == 0)) || { echo "the program should end with 0, it ended with $status" >&2; return 1; }
}
