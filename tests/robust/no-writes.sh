#!/usr/bin/env bash
# A whole session of the program on Xvfb under strace, with a fresh home, XDG
# folders, temporary folder and working folder: a value applied, a color
# chosen and confirmed, a color picked from the screen, the window closed.
# The program keeps nothing, so it must create, change or remove no file
# anywhere, and leave the fresh folders empty. Writes to the terminal, pipes,
# sockets and anonymous memory (/dev, /proc, memfd) are not files on disk and
# do not count.
#
# Usage: no-writes.sh DOVERAR HELPERS   (HELPERS: the folder with close_window)
set -euo pipefail
doverar=$1
helpers=$2
source "$(dirname "$0")/../support/e2e.sh"
keep_trace=${KEEP_TRACE:-}

start_xserver || fail "no X server"

trace="$session_dir/trace"
# LeakSanitizer cannot work under ptrace; the other tests look for leaks.
program_env=(ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}")
# Every call that can make, change or remove a file; fds shown with their paths.
calls=creat,open,openat,openat2,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir
calls+=,link,linkat,symlink,symlinkat,truncate,ftruncate,fallocate,mknod,mknodat,chmod,fchmod,fchmodat
calls+=,chown,fchown,fchownat,lchown,utimensat,write,pwrite64,writev,pwritev,pwritev2,copy_file_range,execve
program_wrapper=(strace -f -qq -y -s 256 -o "$trace" -e trace="$calls")
start_program "$doverar" || fail "the program showed no window under strace"

# Apply a value, choose and confirm (the value reaches the clipboard), close.
xdotool windowfocus --sync "$program_window"
xdotool key Tab
xdotool type 65280
choose "Tab space shift+Tab Return" Return
expect_clipboard 65280 "after choosing"
# A color picked from the screen (the window's own background) keeps no
# screenshot anywhere either.
background=$("$helpers/grab" "$program_window" at 10,10)
xdotool key Return
wait_for 30 window_count 2 || fail "Enter should open the chooser"
xdotool key alt+v
wait_for 30 window_count 3 || fail "\"Vom Bildschirm\" should show the loupe"
eval "$(xdotool getwindowgeometry --shell "$program_window" | grep -E '^(X|Y)=')"
xdotool mousemove $((X + 10)) $((Y + 10)) click 1
wait_for 30 window_count 2 || fail "a click should take the color and end the pick"
xdotool key Return
wait_for 30 no_dialog || fail "Enter should confirm the chooser"
expect_clipboard $((0x${background:5:2}${background:3:2}${background:1:2})) "after picking $background"
close_program || fail "closing the window"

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
left=$(cd "$program_dir" && find . -mindepth 2)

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
