#!/usr/bin/env bash
# Per-monitor dpi: the main window, told in its own process that its dpi
# changed to 144 as Windows tells a window dragged onto a monitor of that
# scaling (asked for its size there, WM_GETDPISCALEDSIZE, then WM_DPICHANGED
# with the rectangle of that size), lays every control out again by the
# scaling rule at 144 dpi, in a client area by the rule, and takes the
# suggested rectangle; told 96 again, it is exactly as it was made:
# scaled from the design's values each time, never from the last ones. Wine
# gives every monitor the one dpi, so the test tells the window itself. The
# program's manifest declares that awareness.
#
# Usage: dpichange.sh PREFIX DOVERAR WINPROGRAMS HELPERS
set -euo pipefail
prefix=$1 doverar=$2 winprograms=$3
source "$(dirname "$0")/../support/e2e.sh"
source "$(dirname "$0")/../support/wine.sh"

# The program declares itself aware of each monitor's dpi, v2, in the
# manifest among its resources, with the system's dpi for older Windows.
grep -aq '<dpiAwareness[^>]*>PerMonitorV2, system</dpiAwareness>' "$doverar" ||
    fail "$(basename "$doverar")'s manifest should declare the awareness PerMonitorV2, then system"

start_xserver || fail "no X server"
use_prefix "$prefix"
[[ $(wininfo dpi) == 96 ]] || fail "the prefix should give 96 dpi, it gives $(wininfo dpi)"

out=$session_dir/dpichange.out
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 wine "$winprograms/dpichange.exe" 144 >"$out" 2>"$program_log" ||
    fail "dpichange.exe failed: $(tail -n 5 "$program_log")"
steps=()
step=
while IFS= read -r line; do
    if [[ $line == -- ]]; then
        steps+=("$step")
        step=
    else
        step+=${step:+$'\n'}$line
    fi
done < <(tr -d '\r' <"$out")
((${#steps[@]} == 3)) || fail "dpichange.exe should print three steps, it printed: $(cat "$out")"
without() { grep -v "^$1 " <<<"$2"; } # WHAT STEP: the step without that line

want=$(design_layout 96)
[[ $(without window "${steps[0]}") == "$want" ]] ||
    fail "made at 96 dpi the window should be:
$want
it is:
$(without window "${steps[0]}")"

want=$(design_layout 144)
[[ $(without window "${steps[1]}") == "$want" ]] ||
    fail "told 144 dpi, the controls and the client area should be:
$want
they are:
$(without window "${steps[1]}")"
read -r _ x y _ < <(grep '^window ' <<<"${steps[0]}")
[[ $(grep '^window ' <<<"${steps[1]}") == "window $x $y "* ]] ||
    fail "told 144 dpi, the window should take the suggested rectangle at $x,$y; it is $(grep '^window ' <<<"${steps[1]}")"

[[ ${steps[2]} == "${steps[0]}" ]] || fail "told 96 dpi again, the window should be exactly as it was made:
${steps[0]}
it is:
${steps[2]}"
echo "at 144 dpi:"
echo "${steps[1]}"
echo PASS
