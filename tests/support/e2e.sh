# The program on a private X server, used as a person uses it and checked
# from other processes: the helpers of every end-to-end script. Source it from
# bash (with set -euo pipefail). It starts nothing by itself; on exit it ends
# what it started and removes its files.
#
# Set by the script where it uses them:
#   helpers        the folder with the grab and close_window helpers
#   failures_dir   where fail keeps its screenshot and the program's output
#                  (default: failures/SCRIPT under the working folder)
#   program_env    extra VAR=VALUE settings for the program (an array)
#   program_wrapper  a command that runs the program, e.g. strace (an array);
#                  the window is then looked up by the wrapper's child
#   xserver_screen the X server's screen (default 1280x1024x24, at 96 dpi)
#   xserver_args   more arguments for Xvfb, e.g. a second screen (an array)
#
# The session
#   start_xserver           Xvfb on a display number that no other test holds
#                           at the same time; exports DISPLAY
#   reserve_display         only holds such a number (e2e_display) until exit,
#                           for a display that no server serves
#   start_program DOVERAR [ARG...]
#                           the program (or a helper that shows a window) in
#                           fresh folders under program_dir, with ARGs;
#                           sets program_pid, window_pid, program_window
#   close_program           closes the window as a window manager's close
#                           button does; fails, saying why, unless the program
#                           then ends with 0
#   on_exit COMMAND         runs COMMAND on exit, before the session ends
#   start_openbox           a real window manager on the X server, with a home
#                           of its own; wine's modal dialogs get input reliably
#                           only under one
# Waiting and failing
#   wait_for SECONDS COMMAND...  runs COMMAND until it succeeds; fails after
#                           SECONDS, or at once when COMMAND fails with more than 1
#   fail MESSAGE            says what failed, keeps a screenshot of the screen
#                           and the program's output, and exits with 1
#   gone PID                true when the process has ended
# The window
#   program_windows, dialog_open, no_dialog, window_has_keyboard
#   window_count N          true when the program shows N windows
#   dialog_window           the chooser's window id (empty without one)
#   window_size             the window's size: WIDTH=W HEIGHT=H
#   choose KEYS ANSWER      KEYS open the chooser, ANSWER closes it; the
#                           keyboard must come back to the window
#   clipboard, set_clipboard TEXT, clipboard_is TEXT, expect_clipboard TEXT WHEN
#   expect_field TEXT WHEN  the value field focused, all selected, holding TEXT
#   swatch_colors, swatch_is COLOR, expect_swatch COLOR WHEN

session_dir=$(mktemp -d "${TMPDIR:-/tmp}/doverar-session.XXXXXX")
program_dir="$session_dir/program"
program_log="$session_dir/program.log"
failures_dir="$PWD/failures/$(basename "$0" .sh)"
rm -rf "$failures_dir"
helpers=${helpers:-}
program_env=()
xserver_screen=1280x1024x24
xserver_args=()
program_wrapper=()
program_pid=""
window_pid=""
program_window=""
xvfb_pid=""
e2e_display=""
e2e_exit_hooks=()
e2e_lsan_suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp

on_exit() {
    e2e_exit_hooks+=("$*")
}

e2e_end() { # PID: ends it and waits for it, when it is our child
    if [[ -n $1 ]] && kill "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
    fi
}

e2e_cleanup() {
    local status=$? command=$BASH_COMMAND hook
    # set -e ends a script silently when a command fails inside a function,
    # where the ERR trap below does not reach: say which command it was.
    if ((status != 0 && status != 130)) && [[ -z $e2e_failed ]]; then
        e2e_report "stopped with status $status at \"$command\", without a check saying why"
    fi
    for hook in "${e2e_exit_hooks[@]}"; do
        eval "$hook" || true
    done
    # A wrapper such as strace leaves its child running when it is ended.
    if [[ -n $window_pid && $window_pid != "$program_pid" ]]; then
        kill "$window_pid" 2>/dev/null || true
    fi
    e2e_end "$program_pid"
    # The display number stays held until the server has gone, and with it
    # the socket that its shutdown removes.
    e2e_end "$xvfb_pid"
    rm -rf "$session_dir"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM HUP
# A script's own command that fails stops it under set -e: say which, and
# keep the screen, rather than end with no word (a read from a helper that
# printed nothing, say).
trap 'fail "line $LINENO of $(basename "$0") failed: $BASH_COMMAND"' ERR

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

gone() {
    ! kill -0 "$1" 2>/dev/null
}

e2e_failed=""
fail() {
    e2e_failed=1
    e2e_report "$*"
    exit 1
}

e2e_report() { # MESSAGE: says it, and keeps the screen and the program's output
    echo "FAIL: $*" >&2
    mkdir -p "$failures_dir"
    if [[ -n ${DISPLAY:-} && -x $helpers/grab ]] &&
        "$helpers/grab" root png "$failures_dir/screen.png" 2>/dev/null; then
        echo "Screen at the failure: $failures_dir/screen.png" >&2
    fi
    if [[ -s $program_log ]]; then
        cp "$program_log" "$failures_dir/program.log"
        echo "--- program output ---" >&2
        cat "$program_log" >&2
    fi
}

# Display numbers: every server of a test run takes its number under a lock
# held until that server has ended. Xvfb's own choice (-displayfd) guards a
# number only while the server runs, and a server ending removes the socket
# file of its number, which another server may have taken meanwhile. The
# numbers start far above the low ones that servers elsewhere on the machine
# pick for themselves.
e2e_lock_dir=/tmp/doverar-displays
e2e_first_display=400
e2e_last_display=999

reserve_display() { # [FIRST]: sets e2e_display and holds its lock until exit
    local n lock fd
    [[ -d $e2e_lock_dir ]] || mkdir -m 1777 "$e2e_lock_dir" 2>/dev/null || true
    for ((n = ${1:-$e2e_first_display}; n <= e2e_last_display; n++)); do
        lock="$e2e_lock_dir/$n"
        [[ -e $lock ]] || : 2>/dev/null >>"$lock" || continue
        exec {fd}<"$lock" || continue
        if flock -n "$fd" && [[ ! -e /tmp/.X11-unix/X$n ]]; then
            e2e_display=$n
            e2e_display_fd=$fd
            return 0
        fi
        exec {fd}<&-
    done
    echo "no free display number from ${1:-$e2e_first_display} to $e2e_last_display" >&2
    return 1
}

release_display() {
    [[ -n $e2e_display ]] && exec {e2e_display_fd}<&-
    e2e_display=""
}

xserver_ready() {
    gone "$xvfb_pid" && return 2
    grep -q '^[0-9]' "$session_dir/xvfb.ready"
}

start_xserver() {
    local next=$e2e_first_display fd
    [[ -d $session_dir/runtime ]] || mkdir -m 700 "$session_dir/runtime"
    while reserve_display "$next"; do
        next=$((e2e_display + 1))
        # Xvfb writes the display number to the fd once it accepts clients.
        # A desktop's server never resets (its window manager stays
        # connected); without -noreset it would each time its last client left.
        exec {fd}>"$session_dir/xvfb.ready"
        Xvfb ":$e2e_display" -displayfd "$fd" -screen 0 "$xserver_screen" "${xserver_args[@]}" -dpi 96 -nolisten tcp -noreset \
            >"$session_dir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        exec {fd}>&-
        if wait_for 30 xserver_ready; then
            export DISPLAY=":$e2e_display"
            # Qt's helpers in this shell (grab) want a runtime folder.
            export XDG_RUNTIME_DIR="$session_dir/runtime"
            return 0
        fi
        if ! gone "$xvfb_pid"; then
            echo "Xvfb did not start within 30 s:" >&2
            cat "$session_dir/xvfb.log" >&2
            return 1
        fi
        # Someone outside the tests serves this number: take the next.
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
        release_display
    done
    echo "Xvfb did not start:" >&2
    cat "$session_dir/xvfb.log" >&2
    return 1
}

program_shows_window() {
    gone "$program_pid" && return 2
    window_pid=$program_pid
    if ((${#program_wrapper[@]})); then
        window_pid=$(pgrep -P "$program_pid" | head -n1)
        [[ -n $window_pid ]] || return 1
    fi
    program_window=$(xdotool search --onlyvisible --pid "$window_pid" 2>/dev/null | head -n1)
    [[ -n $program_window ]]
}

start_program() { # DOVERAR [ARG...]
    local dir doverar
    doverar=$(realpath "$1")
    shift
    rm -rf "$program_dir"
    for dir in home config data cache state tmp work; do
        mkdir -p "$program_dir/$dir"
    done
    mkdir -m 700 "$program_dir/runtime"
    # A clean environment: no desktop settings, no platform theme, nobody's
    # Qt settings, and folders of its own that a test can look into.
    (
        cd "$program_dir/work" || exit 99
        exec env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="${DISPLAY:-}" QT_QPA_PLATFORM=xcb \
            HOME="$program_dir/home" XDG_CONFIG_HOME="$program_dir/config" \
            XDG_DATA_HOME="$program_dir/data" XDG_CACHE_HOME="$program_dir/cache" \
            XDG_STATE_HOME="$program_dir/state" XDG_RUNTIME_DIR="$program_dir/runtime" \
            TMPDIR="$program_dir/tmp" \
            ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
            LSAN_OPTIONS="suppressions=$e2e_lsan_suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
            "${program_env[@]}" "${program_wrapper[@]}" "$doverar" "$@"
    ) >"$program_log" 2>&1 &
    program_pid=$!
    if ! wait_for 60 program_shows_window; then
        echo "The program showed no window within 60 s. Its output:" >&2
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

start_openbox() {
    local pid
    command -v openbox >/dev/null || fail "openbox is missing"
    mkdir -p "$session_dir/wm-home"
    HOME="$session_dir/wm-home" openbox >"$session_dir/openbox.log" 2>&1 &
    pid=$!
    on_exit "e2e_end $pid"
    # shellcheck disable=SC2317
    wm_running() {
        gone "$pid" && return 2
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    wait_for 20 wm_running || { cat "$session_dir/openbox.log" >&2; fail "openbox did not start"; }
}

# Fails unless the program ends, after what the caller did (WHAT says it),
# with exit code 0.
expect_ended_cleanly() {
    local what=$1 status=0
    wait_for 30 program_ended || fail "$what should end the program"
    wait "$program_pid" || status=$?
    program_pid=""
    window_pid=""
    ((status == 0)) || fail "after $what the program should end with 0, it ended with $status"
}

close_program() {
    local status=0
    "$helpers/close_window" "$program_window" || { echo "cannot close the window" >&2; return 1; }
    if ! wait_for 60 program_ended; then
        echo "the program should end when its window is closed, it still runs" >&2
        return 1
    fi
    wait "$program_pid" || status=$?
    program_pid=""
    window_pid=""
    ((status == 0)) || { echo "the program should end with 0, it ended with $status" >&2; return 1; }
}

program_windows() {
    xdotool search --onlyvisible --pid "$window_pid" 2>/dev/null || true
}

window_count() { # N
    [[ $(program_windows | wc -l) == "$1" ]]
}

dialog_window() {
    program_windows | grep -vx "$program_window" | head -n1
}

dialog_open() {
    [[ -n "$(dialog_window)" ]]
}

no_dialog() {
    [[ "$(program_windows)" == "$program_window" ]]
}

window_has_keyboard() {
    [[ "$(xdotool getwindowfocus)" == "$program_window" ]]
}

window_size() {
    xdotool getwindowgeometry --shell "$program_window" | grep -E '^(WIDTH|HEIGHT)=' | paste -sd' '
}

choose() { # KEYS ANSWER
    # KEYS is a list of keys, one word each.
    # shellcheck disable=SC2086
    xdotool key $1
    wait_for 30 dialog_open || fail "$1 should open the color chooser, a second window"
    xdotool key "$2"
    wait_for 30 no_dialog || fail "$2 should close the color chooser"
    # The program gives the keyboard back itself; here no window manager would.
    wait_for 10 window_has_keyboard ||
        fail "after the chooser closed, the keyboard should be back with the window; X gives it to $(xdotool getwindowfocus)"
}

clipboard() {
    timeout 10 xclip -o -selection clipboard 2>/dev/null
}

set_clipboard() {
    # xclip stays behind to serve the text until another program takes the clipboard.
    printf %s "$1" | xclip -i -selection clipboard >/dev/null 2>&1
}

clipboard_is() {
    [[ "$(clipboard)" == "$1" ]]
}

expect_clipboard() { # TEXT WHEN
    wait_for 10 clipboard_is "$1" ||
        fail "$2: the clipboard should hold \"$1\", it holds \"$(clipboard)\""
}

# The field's text, copied with Ctrl+C: shows that the field has the focus,
# that all of its text is selected and what it is. Since keys are handled in
# order, it also shows that the keys before it have been handled.
expect_field() { # TEXT WHEN
    set_clipboard "(nothing copied)"
    xdotool key ctrl+c
    expect_clipboard "$1" "$2 (the value field, focused and all selected, copied with Ctrl+C)"
}

# Inside the swatch at 96 dpi (client 167,33, 186x41, a 1-pixel bevel): the
# middle and near each corner.
swatch_points=(260,53 171,37 348,37 171,69 348,69)

swatch_colors() {
    "$helpers/grab" "$program_window" at "${swatch_points[@]}" 2>/dev/null | sort -u | paste -sd' '
}

swatch_is() {
    [[ "$(swatch_colors)" == "$1" ]]
}

expect_swatch() { # COLOR WHEN
    wait_for 10 swatch_is "$1" ||
        fail "$2: the swatch should be $1 throughout, it shows: $(swatch_colors)"
}
