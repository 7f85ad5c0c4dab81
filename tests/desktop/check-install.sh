#!/usr/bin/env bash
# Installs the build tree into an empty root, as a package would, and checks
# what lands there: exactly the expected files; a desktop entry and AppStream
# metainfo that their validators pass without a remark and that point at each
# other, at the program and at its icons; a manual page that groff reads
# without a warning; a changelog in Debian's format whose newest entry is
# this version.
set -euo pipefail
build=$1 root=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

rm -rf "$root" && mkdir -p "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

diff -u "$here/installed-files.txt" \
    <(cd "$usr" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files are not those of installed-files.txt"

desktop=$(echo "$usr"/share/applications/*.desktop)
metainfo=$(echo "$usr"/share/metainfo/*.metainfo.xml)
app_id=$(basename "$desktop" .desktop)

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[[ -z $out ]] && echo "desktop-file-validate: no remarks" || { echo "$out"; fail "desktop-file-validate has remarks"; }
# Its infos count too (a missing content rating is only one); its pedantic
# remarks do not, as the id's capitals draw one.
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate failed"
echo "$out"
! grep -q '^[IWE]:' <<<"$out" || fail "appstreamcli validate has remarks"

# One value of a key in the entry's main group (not a translated one).
entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_name=$(entry Exec)
icon_name=$(entry Icon)
[[ -x $usr/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
for icon in 32x32/apps/$icon_name.png scalable/apps/$icon_name.svg; do
    [[ -f $usr/share/icons/hicolor/$icon ]] || fail "Icon=$icon_name has no $icon"
done
[[ $(entry Terminal) == false ]] || fail "the entry would open a terminal"
grep -q '^Name\[de\]=\|^Comment\[de\]=' "$desktop" || fail "the entry has no German texts"

grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q "<binary>$exec_name</binary>" "$metainfo" || fail "the metainfo does not provide $exec_name"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[[ $newest == "$version" ]] || fail "the newest release in the metainfo is $newest, the project is $version"

warnings=$(zcat "$usr/share/man/man1/$exec_name.1.gz" | LC_ALL=C.UTF-8 groff -man -t -ww -z 2>&1) ||
    fail "groff cannot read the manual page"
[[ -z $warnings ]] || { echo "$warnings"; fail "groff warns about the manual page"; }

changelog_version=$(zcat "$usr/share/doc/doverar/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>&1) ||
    fail "the installed changelog is not in Debian's format: $changelog_version"
[[ $changelog_version == "$version" ]] ||
    fail "the newest entry of the changelog is $changelog_version, the project is $version"

cmp -s "$usr/share/doc/doverar/copyright" "$here/../../LICENSE" || fail "the copyright file is not LICENSE"

((status == 0)) && echo "install ok"
exit $status
