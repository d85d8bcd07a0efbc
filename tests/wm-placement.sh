#!/usr/bin/env bash
# Runs the window-placement test on a virtual display of its own: with no
# window manager, then under openbox at scale factors 1, 1.5 and 2 (at 2 the
# main window is larger than the screen), each time on the xcb platform.
#
#   tests/wm-placement.sh TEST_BINARY
#
# Exits with 77 (skipped) when xvfb-run, openbox or xprop is missing
# (scripts/deps.sh installs them).
set -euo pipefail

binary="$(realpath "$1")"

if [ -z "${APPLEFALL_WM_INSIDE:-}" ]; then
    for tool in xvfb-run openbox xprop; do
        command -v "$tool" >/dev/null || { echo "wm-placement: skipped, $tool missing" >&2; exit 77; }
    done
    export APPLEFALL_WM_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$binary"
fi

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
# openbox reads its settings from here: the stock ones, not a user's.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
wm=""
cleanup() {
    local status=$?
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
    fi
    rm -rf "$XDG_CONFIG_HOME"
    exit "$status"
}
trap cleanup EXIT

echo "--- no window manager"
"$binary"

openbox --sm-disable >"$XDG_CONFIG_HOME/openbox.log" 2>&1 &
wm=$!
# Managing: it names itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$wm" 2>/dev/null || { cat "$XDG_CONFIG_HOME/openbox.log"; exit 1; }
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" \
    || { echo "wm-placement: openbox did not start" >&2; exit 1; }
for factor in 1 1.5 2; do
    echo "--- openbox, QT_SCALE_FACTOR=$factor"
    QT_SCALE_FACTOR=$factor "$binary"
done
