#!/usr/bin/env bash
# Builds the program as ./run does, in ./run's release tree, and lets
# hardening-check examine it: fails on any feature reported as "no", except
# two that Debian 12 cannot report as "yes" for any program; for those the
# program itself is checked another way.
set -euo pipefail
cd "$1"
source tools/build-trees.sh
build=$PWD/$build_release
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

command -v hardening-check >/dev/null || { echo "FAIL: hardening-check (devscripts) is missing" >&2; exit 1; }

configure_tree release
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
# Rebuilt whenever a source changed, so an old binary cannot pass.
cmake --build "$build" --target doverar -j 2
program=$build/doverar
[[ -f $program && ! -L $program && $(od -An -c -N4 "$program" | tr -d ' ') == 177ELF ]] ||
    { echo "FAIL: no program at $program" >&2; exit 1; }

report=$(hardening-check --verbose "$program" 2>&1) || true
echo "$report"

for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    grep -Eq "^ *$feature: yes" <<<"$report" || fail "$feature: not yes"
done

# Fortify: a "no" only says that no libc call in the program has a buffer
# size known at compile time (so glibc has no checked variant to call), which
# _FORTIFY_SOURCE=3 does not change either. What can be checked is that every
# compilation had it.
if grep -Eq '^ *Fortify Source functions: no' <<<"$report"; then
    commands=$build/compile_commands.json
    total=$(grep -c '"command":' "$commands" || true)
    fortified=$(grep '"command":' "$commands" | grep -c -- '-D_FORTIFY_SOURCE=' || true)
    ((total > 0 && fortified == total)) ||
        fail "Fortify Source: only $fortified of $total compilations define _FORTIFY_SOURCE"
fi

# Control flow integrity: the linker keeps the IBT/SHSTK note only when every
# input has it, and Debian 12's own start files (Scrt1.o, crti.o) do not, so
# no program on it gets the note. Instead: the compiled code must carry the
# landing pads that -fcf-protection puts at every function entry.
if grep -Eq '^ *Control flow integrity: no' <<<"$report"; then
    start=$("$compiler" -print-file-name=Scrt1.o)
    if readelf -n "$start" | grep -q 'IBT, SHSTK'; then
        fail "Control flow integrity: no, although the C runtime's start files allow it"
    fi
    for function in main _ZN6TForm2C1Ev _ZN6TForm212Button2ClickEPN3vcl7TObjectE; do
        # awk reads to the end: leaving early would fail objdump on a closed pipe.
        first=$(objdump -d --no-show-raw-insn --disassemble="$function" "$program" |
            awk '!found && /^[0-9a-f]+ <.*>:$/ { getline; print $2; found = 1 }')
        [[ $first == endbr64 ]] || fail "Control flow integrity: $function does not begin with endbr64"
    done
fi

exit $status
