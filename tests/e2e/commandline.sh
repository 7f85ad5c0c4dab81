#!/usr/bin/env bash
# The program takes no command line, Qt's own options included: started with
# -qwindowtitle, -qwindowgeometry and -style it looks exactly as without them.
# Qt's environment variables still count: QT_SCALE_FACTOR=2 doubles the window.
# Without Qt's translations (hidden in a mount namespace of its own) the
# program starts as usual and says nothing about them.
#
# Usage: commandline.sh DOVERAR HELPERS QTPATHS
set -euo pipefail
doverar=$1
helpers=$2
qtpaths=$3
source "$(dirname "$0")/../support/e2e.sh"

# The design's area, every 4th pixel.
design_points=()
for ((y = 1; y < 229; y += 4)); do
    for ((x = 1; x < 529; x += 4)); do design_points+=("$x,$y"); done
done
look() {
    echo "$(xdotool getwindowname "$program_window") $(window_size)"
    "$helpers/grab" "$program_window" at "${design_points[@]}" | md5sum
}
settled_look() { # the look, once two readings in a row agree
    local one two tries
    one=$(look)
    for ((tries = 0; tries < 20; tries++)); do
        two=$(look)
        [[ $two == "$one" ]] && break
        one=$two
    done
    echo "$one"
}

start_xserver || fail "no X server"

start_program "$doverar" || fail "the program did not start"
xdotool windowfocus --sync "$program_window"
plain=$(settled_look)
[[ $plain == "Doverar WIDTH=529 HEIGHT=229"* ]] || fail "without options the window should be \"Doverar\", 529x229: $plain"
close_program || fail "closing the window"

# A wrapper that is not replaced by the program, so that the program is its child.
program_wrapper=(bash -c '"$0" -qwindowtitle Anders -qwindowgeometry 300x100+50+50 -style windows; exit $?')
start_program "$doverar" || fail "the program did not start with Qt's options"
xdotool windowfocus --sync "$program_window"
with_options=$(settled_look)
[[ $with_options == "$plain" ]] ||
    fail "Qt's options should change nothing; without them: $plain; with them: $with_options"
close_program || fail "closing the window started with options"
program_wrapper=()

program_env=(QT_SCALE_FACTOR=2)
start_program "$doverar" || fail "the program did not start with QT_SCALE_FACTOR=2"
size=$(window_size)
[[ $size == "WIDTH=1058 HEIGHT=458" ]] || fail "with QT_SCALE_FACTOR=2 the window should be 1058x458, it is $size"
close_program || fail "closing the scaled window"
program_env=()

translations=$("$qtpaths" --query QT_INSTALL_TRANSLATIONS)
[[ -f $translations/qtbase_de.qm ]] || fail "Qt's German translation is not installed (qt6-translations-l10n)"
# Root makes a mount namespace as it is; anyone else in a user namespace of their own.
namespace=(unshare --mount)
((EUID == 0)) || namespace=(unshare --map-root-user --mount)
"${namespace[@]}" true || fail "cannot make a mount namespace to hide Qt's translations in"
mkdir "$session_dir/no-translations"
# The program comes last, as $2 of the wrapper's script.
program_wrapper=("${namespace[@]}" -- bash -c 'mount --bind "$0" "$1" && "$2"; exit $?'
                 "$session_dir/no-translations" "$translations")
start_program "$doverar" || fail "without Qt's translations the program should start as usual"
[[ ! -s $program_log ]] || fail "without Qt's translations the program should say nothing: $(cat "$program_log")"
close_program || fail "closing the window started without translations"
echo PASS
