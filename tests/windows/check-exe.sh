#!/usr/bin/env bash
# The Windows programs as files: each built for its machine, and importing
# only DLLs that every Windows has (the C++ runtime is linked in).
#
# Usage: check-exe.sh KIND OBJDUMP EXE   KIND: what `file` must say (PE32 or PE32+)
set -euo pipefail
kind=$1 objdump=$2 exe=$3
[[ -f $exe ]] || { echo "FAIL: $exe was not built"; exit 1; }
described=$(file -b "$exe")
[[ $described == "$kind executable (GUI)"* ]] || { echo "FAIL: $exe should be a $kind GUI program, it is: $described"; exit 1; }

# Windows' own: the system DLLs, the C runtime that ships with Windows and the API sets that forward to it.
own='^(kernel32|user32|gdi32|comdlg32|comctl32|advapi32|shell32|ole32|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[[ -n $dlls ]] || { echo "FAIL: $objdump found no imports in $exe"; exit 1; }
foreign=$(grep -vE "$own" <<<"$dlls" || true)
[[ -z $foreign ]] || { echo "FAIL: $exe needs DLLs that Windows does not have:"; echo "$foreign"; exit 1; }
echo "$exe: $described; imports $(paste -sd' ' <<<"$dlls")"
echo PASS
