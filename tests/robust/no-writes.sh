#!/usr/bin/env bash
# A whole session of the program on Xvfb under strace, with a fresh home, XDG
# folders, temporary folder and working folder: a value applied, a color
# chosen and confirmed, the window closed. The program keeps nothing, so it
# must create, change or remove no file anywhere, and leave the fresh folders
# empty. Writes to the terminal, pipes, sockets and anonymous memory
# (/dev, /proc, memfd) are not files on disk and do not count.
#
# Usage: no-writes.sh DOVERAR CLOSE_WINDOW
set -euo pipefail
doverar=$(realpath "$1")
close_window=$2
source "$(dirname "$0")/../e2e/session.sh"

doverar_pid=""
# strace leaves its tracee running when it is stopped: end the program first.
end_program() {
    if [[ -n $doverar_pid ]]; then
        kill "$doverar_pid" 2>/dev/null || true
    fi
}
trap 'end_program; session_cleanup' EXIT
keep_trace=${KEEP_TRACE:-}

fail() {
    echo "FAIL: $*" >&2
    [[ -f $program_log ]] && { echo "--- program output ---" >&2; cat "$program_log" >&2; }
    exit 1
}

start_xserver || fail "no X server"

fresh="$session_dir/fresh"
for dir in home config cache data state runtime tmp work; do
    mkdir -p "$fresh/$dir"
done
chmod 700 "$fresh/runtime"
trace="$session_dir/trace"

# LeakSanitizer cannot work under ptrace; the other tests look for leaks.
# Every call that can make, change or remove a file; fds shown with their paths.
calls=creat,open,openat,openat2,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir
calls+=,link,linkat,symlink,symlinkat,truncate,ftruncate,fallocate,mknod,mknodat,chmod,fchmod,fchmodat
calls+=,chown,fchown,fchownat,lchown,utimensat,write,pwrite64,writev,pwritev,pwritev2,copy_file_range,execve
(
    cd "$fresh/work"
    exec env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        HOME="$fresh/home" XDG_CONFIG_HOME="$fresh/config" XDG_CACHE_HOME="$fresh/cache" \
        XDG_DATA_HOME="$fresh/data" XDG_STATE_HOME="$fresh/state" XDG_RUNTIME_DIR="$fresh/runtime" \
        TMPDIR="$fresh/tmp" ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" \
        strace -f -qq -y -s 256 -o "$trace" -e trace="$calls" "$doverar"
) >"$program_log" 2>&1 &
strace_pid=$!
program_pid=$strace_pid # what the session's cleanup ends

traced_program() {
    kill -0 "$strace_pid" 2>/dev/null || return 2
    doverar_pid=$(pgrep -P "$strace_pid" | head -n1)
    [[ -n $doverar_pid ]] || return 1
    program_window=$(xdotool search --onlyvisible --pid "$doverar_pid" 2>/dev/null | head -n1)
    [[ -n $program_window ]]
}
wait_for 60 traced_program || fail "the program showed no window under strace"

dialogs() { xdotool search --onlyvisible --pid "$doverar_pid" 2>/dev/null | wc -l; }
dialog_open() { (($(dialogs) > 1)); }
dialog_closed() { (($(dialogs) == 1)); }
clipboard_is() { [[ "$(timeout 10 xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]; }

# Apply a value, choose and confirm (the value reaches the clipboard), close.
xdotool windowfocus --sync "$program_window"
xdotool key Tab
xdotool type 65280
xdotool key Tab space shift+Tab Return
wait_for 30 dialog_open || fail "Enter in the field should open the chooser"
xdotool key Return
wait_for 30 dialog_closed || fail "Enter should confirm the chooser"
wait_for 10 clipboard_is 65280 || fail "the chosen value should be on the clipboard"
"$close_window" "$program_window" || fail "cannot close the window"
strace_ended() { ! kill -0 "$strace_pid" 2>/dev/null; }
wait_for 60 strace_ended || fail "the program should end when its window is closed"
status=0
wait "$strace_pid" || status=$?
program_pid=""
((status == 0)) || fail "the program ended with $status"

# What the trace shows. Lines are "PID call(args) = result", fds appear as
# N</path>; a call that another thread interrupted is split into
# "call(args <unfinished ...>" and "<... call resumed>) = result", joined here.
joined="$session_dir/joined"
awk '
    / <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); pending[$1] = $0; next }
    / <\.\.\. [a-z0-9_]+ resumed>/ {
        rest = $0
        sub(/^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/, "", rest)
        print pending[$1] rest
        delete pending[$1]
        next
    }
    { print }
' "$trace" >"$joined"
[[ -n $keep_trace ]] && cp "$joined" "$keep_trace"

not_a_file='(/dev/|/proc/|/sys/|/memfd:|pipe:|socket:|anon_inode:)'
changes=$(
    grep -E '^[0-9]+ +(creat|open|openat|openat2)\(' "$joined" |
        grep -E 'O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)' | grep -vE "\"$not_a_file" || true
    grep -E '^[0-9]+ +(mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|truncate|mknod|mknodat|chmod|fchmodat|chown|fchownat|lchown|utimensat)\(' "$joined" |
        grep -vE "\"$not_a_file" || true
    grep -E '^[0-9]+ +(write|pwrite64|writev|pwritev|pwritev2|ftruncate|fallocate|fchmod|fchown|copy_file_range)\([0-9]+</' "$joined" |
        grep -vE "\([0-9]+<$not_a_file" || true
)
# A refused attempt (making a folder that is already there) changes nothing.
findings=$(grep -vE '\) += -1 ' <<<"$changes" || true)
refused=$(grep -E '\) += -1 ' <<<"$changes" || true)
# The program is the one program run: with no session bus, D-Bus would start
# dbus-launch, which leaves a daemon behind that writes into ~/.dbus.
others=$(grep -E '^[0-9]+ +execve\(' "$joined" | tail -n +2 || true)
left=$(cd "$fresh" && find . -mindepth 2)

if [[ -n $refused ]]; then
    echo "Tried and refused, which changes nothing:"
    echo "$refused"
fi
if [[ -n $findings || -n $left || -n $others ]]; then
    [[ -n $findings ]] && { echo "FAIL: the program wrote to files:"; echo "$findings" | head -n 40; }
    [[ -n $left ]] && { echo "FAIL: left in the fresh folders:"; echo "$left"; }
    [[ -n $others ]] && { echo "FAIL: the program started other programs:"; echo "$others" | cut -c1-200 | head -n 20; }
    exit 1
fi
echo "PASS: $(wc -l <"$joined") traced calls; none writes a file or starts a program"
