#!/usr/bin/env bash
# Runs the window-placement test on a virtual display of its own: with no
# window manager, also with the claim to tell frames that a crashed one
# leaves; under openbox, which tells a window's frame before mapping it, at
# scale factors 1, 1.5 and 2 (at 2 the main window is larger than the
# screen); under xfwm4, which tells it too, with frames of other sizes; and
# under twm, which tells nothing. Each time on the xcb platform.
#
#   tests/wm-placement.sh TEST_BINARY
#
# Fails when xvfb-run, openbox, xfwm4, twm, xprop or xwininfo is missing
# (scripts/deps.sh test installs them).
set -euo pipefail

binary="$(realpath "$1")"

if [ -z "${APPLEFALL_WM_INSIDE:-}" ]; then
    for tool in xvfb-run openbox xfwm4 twm xprop xwininfo; do
        command -v "$tool" >/dev/null || { echo "wm-placement: $tool is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
    done
    export APPLEFALL_WM_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$binary"
fi

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8
# Under AddressSanitizer, strict_string_checks is off for the xcb start-up:
# libxkbcommon-x11 calls strndup on a buffer with no terminating zero, which
# is valid but trips that check.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
# openbox reads its settings from here: the stock ones, not a user's.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
wm=""
cleanup() {
    local status=$?
    stop_wm
    rm -rf "$XDG_CONFIG_HOME"
    exit "$status"
}
stop_wm() {
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null || true
        wait "$wm" 2>/dev/null || true
        wm=""
    fi
}
trap cleanup EXIT

echo "--- no window manager"
"$binary"

# What a crashed window manager leaves: the root still lists the frame
# request, and nobody answers it. The windows must show all the same, with no
# frame; a wait with no end would hang here, which Qt Test's watchdog ends.
echo "--- no window manager, a stale _NET_SUPPORTED with _NET_REQUEST_FRAME_EXTENTS"
xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS
QTEST_FUNCTION_TIMEOUT=30000 "$binary"
xprop -root -remove _NET_SUPPORTED

# Starts a window manager that names itself on the root window (its log in
# $XDG_CONFIG_HOME/NAME.log) and waits until it does: then it manages.
start_named_wm() {
    local name=$1
    "$@" >"$XDG_CONFIG_HOME/$name.log" 2>&1 &
    wm=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$wm" 2>/dev/null || { cat "$XDG_CONFIG_HOME/$name.log"; exit 1; }
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" \
        || { echo "wm-placement: $name did not start" >&2; exit 1; }
}

# Ends it, with what it may leave on the root, so that the next one's start
# and frames are its own.
stop_named_wm() {
    stop_wm
    xprop -root -remove _NET_SUPPORTING_WM_CHECK
    xprop -root -remove _NET_SUPPORTED
}

start_named_wm openbox --sm-disable
for factor in 1 1.5 2; do
    echo "--- openbox, QT_SCALE_FACTOR=$factor"
    QT_SCALE_FACTOR=$factor "$binary"
done
stop_named_wm

# xfwm4 without its settings daemon and without compositing: its stock theme.
echo "--- xfwm4"
start_named_wm xfwm4 --compositor=off --sm-client-disable
"$binary"
stop_named_wm

echo "--- twm"
# Windows stand where the program puts them, not where the user drags them.
printf 'UsePPosition "on"\nRandomPlacement\nNoGrabServer\n' >"$XDG_CONFIG_HOME/twmrc"
twm -f "$XDG_CONFIG_HOME/twmrc" >"$XDG_CONFIG_HOME/twm.log" 2>&1 &
wm=$!
# Managing: it has made its icon manager, after taking over the root.
for _ in $(seq 200); do
    xwininfo -root -tree 2>/dev/null | grep -q '"TWM Icon Manager"' && break
    kill -0 "$wm" 2>/dev/null || { cat "$XDG_CONFIG_HOME/twm.log"; exit 1; }
    sleep 0.05
done
xwininfo -root -tree | grep -q '"TWM Icon Manager"' \
    || { echo "wm-placement: twm did not start" >&2; exit 1; }
"$binary"
