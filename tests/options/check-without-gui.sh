#!/usr/bin/env bash
# Configures and builds the tree without the window (DOVERAR_GUI=OFF, tests
# on) in its own folder and runs its tests: the value rules alone. No program
# of that tree may load Qt.
#
# Usage: check-without-gui.sh SOURCE
set -euo pipefail
cd "$1"
source tools/build-trees.sh
build=$PWD/$build_nogui

configure_tree nogui
cmake --build "$build" -j 2

qt_users=$(find "$build" -type f -executable ! -path '*/CMakeFiles/*' -exec sh -c \
    'ldd "$1" 2>/dev/null | grep -q libQt6 && echo "$1"' sh {} \;)
[[ -z $qt_users ]] || { echo "FAIL: built without the window, these still load Qt:"; echo "$qt_users"; exit 1; }

# The fuzzer has its run in the full tree.
ctest --test-dir "$build" --output-on-failure --no-tests=error -LE fuzz -j 2
