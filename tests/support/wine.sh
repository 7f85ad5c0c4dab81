# Windows programs under Wine on the private X server of e2e.sh, for the
# Windows tests: source it after e2e.sh. A script runs on its own copy of the
# prefix that the test run made once (tests/windows/make-prefix.sh), so that
# scripts running at the same time share neither a prefix nor a wineserver;
# on exit that wineserver is ended and the copy goes with the session.
#
# Set by the script where it uses them:
#   winprograms    the folder with the Windows test helpers (wininfo.exe, launch.exe)
#   win32_origin   where Win32's 0,0 lies on the X screen, as X Y (default 0 0):
#                  not the X root's corner where a monitor lies left of the primary
# and, in the environment:
#   DOVERAR_WINE   a command that runs wine, wineserver and wineboot in place
#                  of the host's (tools/wine32 for the 32-bit program)
#
#   start_wine_session TEMPLATE  the X server, openbox on it, and use_prefix
#   use_prefix TEMPLATE     copies the run's prefix into the session; exports
#                           WINEPREFIX and the settings that keep wine quiet
#   set_dpi N               the dpi that programs started from now on get
#   start_exe EXE TITLE [ARGS...]  starts a Windows program under wine in a
#                           German locale, waits for its top-level window
#                           titled TITLE; sets program_pid, program_window
#   titled TITLE            the visible X windows with exactly that title
#   wininfo ARGS...         what Win32 says (tests/windows/programs/wininfo.cpp)
#   set_clipboard TEXT      as e2e.sh's, and waits until Windows programs see
#                           it: wine takes a text that another X client put on
#                           the clipboard over in its own time, and a copy made
#                           before that would be overwritten by it
#   expect_field TEXT WHEN  as e2e.sh's, on set_clipboard above
#   activate WINDOW TITLE   activates a program's window and waits until X and
#                           Win32 both see it active
#   design_layout DPI       the main window's controls as `wininfo controls` prints
#                           them (without the style) and its client area, as the
#                           scaling rule places them at that dpi
#   window_icons_match WINDOW  true when the window shows the program's icon
#   chooser_closed WHEN     waits until the chooser has gone and the main
#                           window has the keyboard again, as X and Win32
#                           see it: keys sent before that may go nowhere

winprograms=${winprograms:-}
win32_origin=${win32_origin:-0 0}

# The wine that runs them: the host's, or the command in DOVERAR_WINE, which
# runs wine's own commands given as its first argument (tools/wine32: the
# 32-bit wine, for the 32-bit program).
if [[ -n ${DOVERAR_WINE:-} ]]; then
    wine() { "$DOVERAR_WINE" wine "$@"; }
    wineserver() { "$DOVERAR_WINE" wineserver "$@"; }
    wineboot() { "$DOVERAR_WINE" wineboot "$@"; }
fi

use_prefix() { # TEMPLATE
    [[ -f $1/system.reg ]] || fail "no wine prefix in $1: the test run makes it first (wine_prefix)"
    export WINEPREFIX=$session_dir/wineprefix
    cp -a "$1" "$WINEPREFIX"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine's own files under HOME (caches) stay in the session.
    mkdir -p "$session_dir/winehome"
    export HOME=$session_dir/winehome XDG_CACHE_HOME=$session_dir/winehome/.cache
    on_exit "WINEPREFIX='$WINEPREFIX' wineserver -k 2>/dev/null; WINEPREFIX='$WINEPREFIX' wineserver -w 2>/dev/null"
}

# xdotool's own --sync gives up, and says nothing of the keyboard, when the
# window manager has not yet set _NET_ACTIVE_WINDOW, as openbox may not right
# after the monitors changed; keys sent then go nowhere. Until the window is
# active the request is made again at each look, in case the window manager
# missed it.
activate() { # WINDOW TITLE
    # shellcheck disable=SC2317
    active_or_asked_again() {
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" && $(wininfo active) == "$2" ]] && return 0
        xdotool windowactivate "$1" 2>/dev/null || true
        return 1
    }
    wait_for 10 active_or_asked_again "$1" "$2" ||
        fail "\"$2\" should be active and have the keyboard; X gives it to $(xdotool getwindowfocus 2>/dev/null), Win32 says $(wininfo active)"
}

chooser_closed() { # WHEN
    wait_for 30 no_dialog || fail "$1 should close the chooser"
    wait_for 10 window_has_keyboard || fail "after $1 the main window should have the keyboard again"
    wait_for 10 eval '[[ $(wininfo active) == Doverar ]]' ||
        fail "after $1 the main window should be the active one, $(wininfo active) is"
}

start_wine_session() { # TEMPLATE
    start_xserver || fail "no X server"
    # Keys and clicks reach wine's modal dialogs reliably under a window manager.
    start_openbox
    use_prefix "$1"
}

set_dpi() { # N
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "could not set LogPixels to $1"
    # The setting reaches the registry file, and the next program, once the
    # wineserver that holds it has ended.
    wineserver -k 2>/dev/null || true
    wineserver -w
}

titled() { # TITLE
    local window
    for window in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$1" ]] && echo "$window"
    done
    return 0
}

exe_shows_window() { # TITLE
    gone "$program_pid" && return 2
    program_window=$(titled "$1" | head -n1)
    [[ -n $program_window ]] || return 1
    # The program's own process: DOVERAR_WINE's command starts it as a child.
    window_pid=$(xdotool getwindowpid "$program_window" 2>/dev/null) || window_pid=$program_pid
}

start_exe() { # EXE TITLE [ARGS...]
    local exe=$1 title=$2
    shift 2
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 wine "$exe" "$@" >"$program_log" 2>&1 &
    program_pid=$!
    window_pid=$program_pid
    wait_for 60 exe_shows_window "$title" || fail "$(basename "$exe") showed no window titled \"$title\" within 60 s"
}

# wininfo's own "no such window" (3) is a check's "no" (1). Any other failure
# is wine's, and says nothing of the window: it is logged, with what wine
# said, and the question asked again. The answer is read whole first, so a
# reader that stops at its line (awk's exit, grep -q) cannot cut wine off.
wininfo() {
    local answer status attempt
    for attempt in 1 2 3; do
        status=0
        answer=$(wine "$winprograms/wininfo.exe" "$@" 2>"$session_dir/wininfo.err" | tr -d '\r') || status=$?
        case $status in
        0)
            [[ -z $answer ]] || (trap '' PIPE; printf '%s\n' "$answer") 2>/dev/null || true
            return 0 ;;
        2) return 2 ;;
        3) return 1 ;;
        esac
        echo "wine ended \"wininfo $*\" with status $status (attempt $attempt); it said: $(head -c 500 "$session_dir/wininfo.err")" >&2
    done
    return "$status"
}

# The X screen point in the middle of a child window found by its text (as
# wininfo controls shows it, accelerator marks included): X Y.
control_center() { # TITLE TEXT
    local ox oy x0 y0
    read -r ox oy _ < <(wininfo client "$1")
    read -r x0 y0 <<<"$win32_origin"
    wininfo controls "$1" | awk -v text="$2" -v ox="$((ox + x0))" -v oy="$((oy + y0))" '{
        t = $0; for (i = 0; i < 6; i++) sub(/^[^ ]+ /, "", t)
        if (t == text) { printf "%d %d\n", ox + $2 + int($4 / 2), oy + $3 + int($5 / 2); exit } }'
}

click_at() { # X Y
    xdotool mousemove --sync "$1" "$2" click 1
}

click_control() { # TITLE TEXT
    local point
    point=$(control_center "$1" "$2") || fail "Win32 gave no place for \"$2\" in \"$1\""
    [[ -n $point ]] || fail "\"$1\" has no control \"$2\""
    # shellcheck disable=SC2086
    click_at $point
}

# Colors of screen points (X,Y ...), one #rrggbb a line.
screen_colors() {
    "$helpers/grab" root at "$@" 2>/dev/null
}

focused_is() { # TITLE TEXT: the control with the keyboard focus, as CLASS TEXT
    [[ $(wininfo focus "$1") == "$2" ]]
}

expect_focus() { # TITLE TEXT WHEN
    wait_for 10 focused_is "$1" "$2" || fail "$3: the focus should be on \"$2\", it is on \"$(wininfo focus "$1")\""
}

windows_clipboard_is() { # TEXT
    [[ $(wininfo clipboard) == "$1" ]]
}

set_clipboard() { # TEXT
    printf %s "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    wait_for 10 windows_clipboard_is "$1" || fail "wine did not see \"$1\" that xclip put on the clipboard"
}

expect_field() { # TEXT WHEN
    set_clipboard "(nothing copied)"
    xdotool key ctrl+c
    expect_clipboard "$1" "$2 (the value field, focused and all selected, copied with Ctrl+C)"
}

# The window's icons (_NET_WM_ICON: each image as WIDTH, HEIGHT and its
# pixels as ARGB, one number each) are the program's 32 and 16 pixel images,
# pixel for pixel the PNGs: not one image stretched.
wine_sh_icons=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../desktop/icons" && pwd)
window_icons_match() { # WINDOW
    local property
    property=$(xprop -id "$1" -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON 2>/dev/null) || return 1
    /usr/bin/python3 - "$wine_sh_icons" "$property" <<'PY'
import pathlib, sys
icons, text = pathlib.Path(sys.argv[1]), sys.argv[2]
# make-ico's PNG reader, without running make-ico itself.
source = (icons / "make-ico").read_text()
__file__ = str(icons / "make-ico")
exec(source[source.index("import pathlib"):source.index("def bitmap(")])
numbers = [int(v) for v in text.replace(",", " ").split()[1:]]
images = {}
while len(numbers) >= 2:
    w, h = numbers[:2]
    images[w] = numbers[2:2 + w * h]
    numbers = numbers[2 + w * h:]
if sorted(images) != [16, 32]:
    sys.exit(f"the window's icons are {sorted(images)} pixels wide, want 16 and 32")
for size, pixels in images.items():
    _, _, rows = read_rgba(icons / f"{size}x{size}" / "doverar.png")
    want = [(r[i + 3] << 24) | (r[i] << 16) | (r[i + 1] << 8) | r[i + 2] for r in rows for i in range(0, len(r), 4)]
    if pixels != want:
        sys.exit(f"the window's {size} pixel icon is not {size}x{size}/doverar.png")
PY
}

muldiv() { # A B C: A*B/C rounded to nearest, halves away from zero
    local p=$(($1 * $2)) sign=1
    ((p < 0)) && p=$((-p)) sign=-1
    echo $((sign * ((p + $3 / 2) / $3)))
}

# The scaling rule: the form font follows the dpi, the height N of «0» in it
# is measured in Tahoma, and every position, size and font of the design is
# scaled by N/13; the field's height follows its font, the label's size its
# text. The controls in the order screen readers read them: the label right
# before the field it names, and the swatch named by its window text.
design_layout() { # DPI
    local dpi=$1 n font points label_width label_height text_height el et ew ll lt
    read -r _ n _ < <(wininfo text Tahoma "$(muldiv -11 "$dpi" 96)" 0)
    scale() { muldiv "$1" "$n" 13; }
    font=-16
    if ((n != 13)); then
        points=$(scale "$(muldiv 16 72 "$dpi")")
        font=$((-$(muldiv "$points" "$dpi" 72)))
    fi
    read -r label_width label_height _ < <(wininfo text Tahoma "$font" Wert:)
    read -r _ _ text_height < <(wininfo text Tahoma "$font" 0)
    rect() { # LEFT TOP WIDTH HEIGHT: scaled by its edges
        local l t r b
        l=$(scale "$1") t=$(scale "$2") r=$(scale $(($1 + $3))) b=$(scale $(($2 + $4)))
        echo "$l $t $((r - l)) $((b - t))"
    }
    read -r el et ew _ < <(rect 167 166 186 27)
    read -r ll lt _ _ < <(rect 98 169 39 19)
    echo "Button $(rect 351 97 145 41) Farbe wählen
Static $ll $lt $label_width $label_height Wert:
Edit $el $et $ew $((text_height + 8)) 0
DoverarPanel $(rect 167 33 186 41) Farbe
Button $(rect 40 97 129 41) Übernehmen
client $(scale 529) $(scale 229)"
}
