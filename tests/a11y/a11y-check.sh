#!/usr/bin/env bash
# Checks what a screen reader reads of the program: starts it under a virtual
# display with its own session bus and AT-SPI accessibility bus, and reads and
# drives it through AT-SPI with tests/a11y/a11y_check.py (pyatspi).
#
#   tests/a11y/a11y-check.sh [PROGRAM] [-- ARGS FOR a11y_check.py, e.g. --strict]
#
# PROGRAM defaults to build/dev/applefall. Exits non-zero on any failure, and
# when xvfb-run, dbus-run-session, at-spi2-core or python3-pyatspi is missing
# (scripts/deps.sh test installs them).
set -euo pipefail
cd "$(dirname "$0")/../.."

program="build/dev/applefall"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    program="$1"
    shift
fi
[ "${1:-}" = "--" ] && shift
program="$(realpath "$program")"
[ -x "$program" ] || { echo "a11y-check: no program at $program (build it first)" >&2; exit 1; }

# Outside: a display and a private session bus, then this script again inside them.
if [ -z "${APPLEFALL_A11Y_INSIDE:-}" ]; then
    for tool in xvfb-run xdpyinfo dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || { echo "a11y-check: $tool is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
    done
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null \
        || { echo "a11y-check: python3-pyatspi is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
    export APPLEFALL_A11Y_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        dbus-run-session -- "$0" "$program" -- "$@"
fi

source tests/xsession.sh
logs="$(mktemp -d)"
pids=()
end_session_on_exit "$logs"
fail() {
    echo "a11y-check: $*" >&2
    exit 1
}

wait_for_display || fail "the display $DISPLAY did not come up"
start_accessibility_bus "$logs/at-spi-bus-launcher.log" || fail "the accessibility bus did not start"
wait_for_registry || fail "the AT-SPI registry did not start"
echo "AT-SPI bus: $a11y_address"

# The Qt AT-SPI bridge is part of libQt6Gui (through libQt6DBus); it switches
# on when the accessibility bus reports a screen reader, or always with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON. A C locale keeps "9.8" with a point.
# Under AddressSanitizer, strict_string_checks is turned off for this run:
# libxkbcommon-x11 (xcb start-up) calls strndup on a buffer with no
# terminating zero, which is valid but trips that check.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    "$program" >"$logs/applefall.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
echo "Program: $program (pid $program_pid)"

/usr/bin/python3 tests/a11y/a11y_check.py --pid "$program_pid" "$@"
