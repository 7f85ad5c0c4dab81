#!/usr/bin/env bash
# Makes the Debian package with CPack and checks its control fields, that its
# dependencies were computed from the program's libraries, and that it holds
# exactly the installed files under /usr.
set -euo pipefail
build=$1 out=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

rm -rf "$out" && mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
deb=$out/doverar_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { cat "$out/cpack.log"; echo "FAIL: no $deb" >&2; exit 1; }
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == doverar ]] || fail "Package is $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version is $(field Version)"
[[ $(field Architecture) == $(dpkg --print-architecture) ]] || fail "Architecture is $(field Architecture)"
[[ $(field Maintainer) == "The Doverar developers" ]] || fail "Maintainer is $(field Maintainer)"
[[ $(field Section) == graphics ]] || fail "Section is $(field Section)"
[[ -n $(field Description | sed -n 2p) ]] || fail "the Description has no long text"

# Package names only: versions and alternatives do not matter here.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g')
for name in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qx "$name" <<<"$depends" || fail "Depends lacks $name"
done

diff -u <(sed 's|^|usr/|' "$here/installed-files.txt") \
    <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort) ||
    fail "the package's files are not those of installed-files.txt"
dpkg-deb --contents "$deb" | awk '$2 != "root/root" { bad = 1; print } END { exit bad }' ||
    fail "the package has files not owned by root"

((status == 0)) && echo "package ok"
exit $status
