#!/usr/bin/env bash
# Takes a screenshot of the main window during a run, under a virtual display
# with no window manager, into docs/screenshot.png: Start, the height 12.5
# typed into the dialog, then Next, so that line 11 is highlighted and the
# cells are coloured.
#
#   scripts/screenshot.sh [PROGRAM] [--idle]
#
# PROGRAM defaults to build/dev/applefall; --idle also saves the window as it
# opens, into docs/screenshot-idle.png. Needs xvfb-run, xdotool and
# ImageMagick's import (scripts/deps.sh bench installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

program="build/dev/applefall"
idle=""
for arg in "$@"; do
    case "$arg" in
        --idle) idle=1 ;;
        *) program="$arg" ;;
    esac
done
program="$(realpath "$program")"
[ -x "$program" ] || { echo "screenshot: no program at $program (build it first)" >&2; exit 1; }

if [ -z "${APPLEFALL_SCREENSHOT_INSIDE:-}" ]; then
    scripts/deps.sh bench
    export APPLEFALL_SCREENSHOT_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

work="$(mktemp -d)"
pid=""
cleanup() {
    local status=$?
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    [ "$status" -ne 0 ] && [ -s "$work/applefall.log" ] && cat "$work/applefall.log" >&2
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" >"$work/applefall.log" 2>&1 &
pid=$!
window="$(xdotool search --sync --onlyvisible --name "Линейный алгоритм")"
# No window manager: give the window the keyboard focus as one would.
xdotool windowfocus --sync "$window"

# Captures the window once two captures in a row are the same picture, and
# saves it as a small palette PNG without time stamps. (/usr/bin/convert by
# its path: another "convert" may come first on PATH.)
capture() {
    local out="$1" previous="$work/previous.ppm" current="$work/current.ppm"
    xdotool mousemove 1279 1023 # no hover highlight
    import -window "$window" "$previous"
    for _ in $(seq 50); do
        sleep 0.1
        import -window "$window" "$current"
        if cmp -s "$previous" "$current"; then
            /usr/bin/convert "$current" -strip PNG8:"$out"
            return
        fi
        mv "$current" "$previous"
    done
    echo "screenshot: the window did not settle" >&2
    exit 1
}

# Clicks a button of the bar at the bottom: x and y of its centre on the
# first page, whose top-left corner is 4 px right of and 24 px below the
# window's (the page control's frame and tab row).
click() {
    xdotool mousemove --window "$window" $((4 + $1)) $((24 + $2)) click 1
}

mkdir -p docs
[ -n "$idle" ] && capture docs/screenshot-idle.png

click 40 523   # Start: line 9
click 118 523  # Next: line 10 asks for the height
dialog="$(xdotool search --sync --onlyvisible --name "Ввод числа")"
xdotool windowfocus --sync "$dialog" type --delay 20 "12.5"
xdotool key Return
for _ in $(seq 100); do
    xdotool search --onlyvisible --name "Ввод числа" >/dev/null || break
    sleep 0.1
done
click 118 523  # Next: line 11 computes t
capture docs/screenshot.png
echo "docs/screenshot.png: $(identify -format '%wx%h' docs/screenshot.png), $(stat -c %s docs/screenshot.png) bytes"
