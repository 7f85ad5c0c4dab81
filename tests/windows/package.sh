#!/usr/bin/env bash
# Makes the two downloads as a user would (the windows-x86_64 and
# windows-i686 workflow presets, build folder and all) and checks them: each
# ZIP holds exactly Doverar.exe, LIESMICH.txt and README.txt, the program of
# its processor; the 64-bit program taken out of its ZIP starts under Wine,
# shows its window with the icon's own 32 and 16 pixel images (as the window
# manager is given them, not one stretched into the other), and ends with 0
# when closed.
#
# Usage: package.sh SOURCE OUT VERSION PREFIX WINPROGRAMS HELPERS
set -euo pipefail
source=$1 out=$2 version=$3 prefix=$4 winprograms=$5 helpers=$6
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e.sh"
source "$here/../support/wine.sh"

rm -rf "$out" && mkdir -p "$out"
declare -A pe=([x86_64]="PE32+ executable (GUI) x86-64" [i686]="PE32 executable (GUI) Intel 80386")
for arch in x86_64 i686; do
    (cd "$source" && cmake --workflow --preset "windows-$arch") >"$out/$arch.log" 2>&1 ||
        { tail -n 40 "$out/$arch.log"; fail "cmake --workflow --preset windows-$arch failed"; }
    zip=$source/build/windows-$arch/Doverar-$version-windows-$arch.zip
    [[ -f $zip ]] || fail "the workflow made no $zip"
    listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
    [[ $listing == "Doverar.exe LIESMICH.txt README.txt " ]] ||
        fail "$(basename "$zip") should hold Doverar.exe, LIESMICH.txt and README.txt, it holds: $listing"
    unzip -q "$zip" -d "$out/$arch"
    kind=$(file -b "$out/$arch/Doverar.exe")
    [[ $kind == "${pe[$arch]}"* ]] || fail "Doverar.exe in $(basename "$zip") is $kind"
    for text in LIESMICH README; do
        grep -q "Doverar $version"$'\r'"\$" "$out/$arch/$text.txt" ||
            fail "$text.txt should name the version $version, with Windows line ends"
    done
done
grep -q "Farbe" "$out/x86_64/LIESMICH.txt" || fail "LIESMICH.txt should be German"
grep -q "color" "$out/x86_64/README.txt" || fail "README.txt should be English"

start_wine_session "$prefix"
start_exe "$out/x86_64/Doverar.exe" Doverar

wait_for 10 window_icons_match "$program_window" 2>/dev/null ||
    fail "the window's icons: $(window_icons_match "$program_window" 2>&1)"

wininfo close Doverar
expect_ended_cleanly "closing the window of the program from the ZIP"
echo PASS
