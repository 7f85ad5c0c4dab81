#!/usr/bin/env bash
# Builds the given CMake presets (CMakePresets.json), configuring a preset's
# folder the first time; the Linux test tree runs it to build the Windows
# and the web test presets, whose programs and page its tests run.
#
# Usage: tools/build-presets.sh PRESET...
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in "$@"; do
    [[ -f build/$preset/CMakeCache.txt ]] || cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
