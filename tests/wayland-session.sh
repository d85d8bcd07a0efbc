#!/usr/bin/env bash
# Runs the program in a Wayland session that offers X11 too, as GNOME's does:
# weston's headless backend with its Xwayland module. With no platform chosen
# the main window must be an X11 window on Xwayland, found through X; with
# QT_QPA_PLATFORM=wayland the program must still run and show its window,
# seen in the Wayland protocol. Then in a Wayland session without X11 (a
# second weston, without Xwayland, and no DISPLAY): with no platform chosen
# the program must run on Wayland and show its window there.
#
#   tests/wayland-session.sh PROGRAM
#
# Fails when weston, Xwayland, xdotool or xprop is missing (scripts/deps.sh
# installs them).
set -euo pipefail

program="$(realpath "$1")"
title="Линейный алгоритм. Время падения."
for tool in weston Xwayland xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "wayland-session: $tool missing" >&2; exit 1; }
done

source "$(dirname "$0")/xsession.sh"
runtime="$(mktemp -d)" # the session's XDG_RUNTIME_DIR, private to its user
pids=()
end_session_on_exit "$runtime" 40
fail() {
    echo "wayland-session: $*" >&2
    exit 1
}

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$runtime" XDG_SESSION_TYPE=wayland LC_ALL=C.UTF-8 LANG=C.UTF-8
# Under AddressSanitizer, strict_string_checks is off for the xcb start-up:
# libxkbcommon-x11 calls strndup on a buffer with no terminating zero.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"

# Xwayland's socket folder, as a booted system makes it (systemd-tmpfiles);
# a fresh root has none until some X server makes it, and weston 14 then
# fails to start Xwayland and crashes.
if [ ! -d /tmp/.X11-unix ]; then
    mkdir -p /tmp/.X11-unix
    chmod 1777 /tmp/.X11-unix
fi

weston --backend=headless-backend.so --xwayland --socket=applefall --width=1280 --height=1024 \
    --idle-time=0 --log="$runtime/weston.log" >/dev/null 2>&1 &
weston=$!
pids+=("$weston")
# Xwayland's display is the first free one; weston says which it took, and
# starts Xwayland when the first X client comes.
display=""
for _ in $(seq 200); do
    display="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" 2>/dev/null)" || true
    [ -n "$display" ] && [ -S "$runtime/applefall" ] && break
    kill -0 "$weston" 2>/dev/null || fail "weston ended"
    sleep 0.05
done
[ -n "$display" ] || fail "weston offers no X display"
export WAYLAND_DISPLAY=applefall DISPLAY="$display"
echo "weston: Wayland display $WAYLAND_DISPLAY, Xwayland on $DISPLAY"

# Waits up to 30 s for a condition while the program runs.
wait_for() {
    local pid=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    return 1
}
main_window_on_x() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^applefall$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_NAME | grep -qF "\"$title\"" && return 0
    done
    return 1
}

echo "--- no platform chosen"
"$program" >"$runtime/x11.log" 2>&1 &
app=$!
pids+=("$app")
wait_for "$app" main_window_on_x || fail "the main window is no X11 window on Xwayland"
echo "the main window is an X11 window on Xwayland"
kill "$app"
wait "$app" 2>/dev/null || true

echo "--- QT_QPA_PLATFORM=wayland"
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$runtime/wayland.log" 2>&1 &
app=$!
pids+=("$app")
titled() { grep -qF "set_title(\"$title\")" "$1"; }
wait_for "$app" titled "$runtime/wayland.log" || fail "no Wayland window titled \"$title\""
main_window_on_x && fail "the main window is on X11, not Wayland"
echo "the main window is a Wayland window"
kill "$app"
wait "$app" 2>/dev/null || true

echo "--- a Wayland session without X11, no platform chosen"
weston --backend=headless-backend.so --no-config --socket=applefall-bare --width=1280 \
    --height=1024 --idle-time=0 --log="$runtime/weston-bare.log" >/dev/null 2>&1 &
pids+=($!)
bare_socket() { [ -S "$runtime/applefall-bare" ]; }
wait_for "${pids[-1]}" bare_socket || fail "weston without Xwayland offers no Wayland display"
env -u DISPLAY WAYLAND_DISPLAY=applefall-bare WAYLAND_DEBUG=client "$program" \
    >"$runtime/bare.log" 2>&1 &
app=$!
pids+=("$app")
wait_for "$app" titled "$runtime/bare.log" || fail "no Wayland window titled \"$title\""
echo "the main window is a Wayland window"
