#!/bin/sh
# Runs a program with a fresh, empty home, XDG folders, temporary folder and
# working folder, and fails when it leaves anything behind in them.
set -eu
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for dir in home config cache data state runtime tmp work; do
    mkdir "$root/$dir"
done
chmod 700 "$root/runtime"
status=0
(
    cd "$root/work"
    HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache" \
    XDG_DATA_HOME="$root/data" XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime" \
    TMPDIR="$root/tmp" exec "$@"
) || status=$?
written=$(cd "$root" && find . -mindepth 2)
if [ -n "$written" ]; then
    echo "written to disk:"
    echo "$written"
    exit 1
fi
exit "$status"
