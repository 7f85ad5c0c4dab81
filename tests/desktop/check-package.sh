#!/usr/bin/env bash
# Makes the Debian package as a user would, from the release tree, and checks
# it: its control fields, dependencies computed from the program's libraries
# and no sanitizer runtime among them, exactly the installed files under
# /usr, lintian without an error or a warning, and that the program unpacked
# from it starts and shows its window on a private X server.
#
# Usage: check-package.sh SOURCE OUT VERSION HELPERS
# (HELPERS: the folder with the end-to-end tests' grab and close_window)
set -euo pipefail
source=$1 out=$2 version=$3 helpers=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/e2e.sh"
status=0
problem() { echo "FAIL: $*" >&2; status=1; }

for tool in lintian dpkg-deb Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

cd "$source"
source tools/build-trees.sh
configure_tree release
release=$PWD/$build_release
cmake --build "$release" -j 2

rm -rf "$out" && mkdir -p "$out"
if ! cpack --config "$release/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    fail "cpack made no package"
fi
deb=$out/doverar_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { cat "$out/cpack.log"; fail "no $deb"; }
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == doverar ]] || problem "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || problem "Version is $(field Version)"
[[ $(field Architecture) == $(dpkg --print-architecture) ]] || problem "Architecture is $(field Architecture)"
maintainer=$(dpkg-parsechangelog -l "$source/desktop/changelog" -S Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || problem "the changelog's maintainer \"$maintainer\" has no address"
[[ $(field Maintainer) == "$maintainer" ]] || problem "Maintainer is $(field Maintainer), the changelog says $maintainer"
[[ $(field Section) == graphics ]] || problem "Section is $(field Section)"
[[ -n $(field Description | sed -n 2p) ]] || problem "the Description has no long text"

# Package names only: versions and alternatives do not matter here.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g')
for name in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qx "$name" <<<"$depends" || problem "Depends lacks $name"
done
if grep -E '^lib(a|ub|t|l|hwa)san[0-9]*$' <<<"$depends"; then
    problem "the package depends on a sanitizer runtime: it was not built as users build it"
fi

diff -u <(sed 's|^|usr/|' "$here/installed-files.txt") \
    <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort) ||
    problem "the package's files are not those of installed-files.txt"
dpkg-deb --contents "$deb" | awk '$2 != "root/root" { bad = 1; print } END { exit bad }' ||
    problem "the package has files not owned by root"

# Infos and pedantic remarks are shown; errors and warnings fail.
report=$(lintian --info --pedantic --fail-on error,warning "$deb" 2>&1) ||
    problem "lintian reports an error or a warning"
report=$(grep -v 'running with root privileges' <<<"$report" || true)
echo "lintian: ${report:-no remarks}"
grep -E '^[EW]: ' <<<"$report" && problem "lintian reports an error or a warning"

# The program as unpacked from the package, not as built, shows its window.
unpacked="$session_dir/unpacked"
dpkg-deb -x "$deb" "$unpacked"
start_xserver || fail "no X server"
start_program "$unpacked/usr/bin/doverar" || fail "the program unpacked from the package did not show its window"
title=$(xdotool getwindowname "$program_window")
[[ $title == Doverar ]] || problem "the unpacked program's window is titled \"$title\""
close_program || fail "the unpacked program did not close as it should"

((status == 0)) && echo "package ok"
exit $status
