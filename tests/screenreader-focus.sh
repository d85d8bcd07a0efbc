#!/usr/bin/env bash
# Runs the end-of-run focus test where Qt's accessibility is on, as a screen
# reader switches it on: on a virtual display of its own, with a session bus
# and the AT-SPI accessibility bus, and Qt's AT-SPI bridge always on. No
# screen reader runs; the test listens to what Qt sends itself.
#
#   tests/screenreader-focus.sh TEST_BINARY
#
# Fails when xvfb-run, dbus-run-session or at-spi2-core is missing
# (scripts/deps.sh installs them).
set -euo pipefail

binary="$(realpath "$1")"
if [ -z "${APPLEFALL_FOCUS_INSIDE:-}" ]; then
    for tool in xvfb-run xdpyinfo dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || { echo "screenreader-focus: $tool missing" >&2; exit 1; }
    done
    export APPLEFALL_FOCUS_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- "$0" "$binary"
fi

source "$(dirname "$0")/xsession.sh"
logs="$(mktemp -d)"
pids=()
end_session_on_exit "$logs"
fail() {
    echo "screenreader-focus: $*" >&2
    exit 1
}
wait_for_display || fail "the display $DISPLAY did not come up"
start_accessibility_bus "$logs/at-spi-bus-launcher.log" || fail "the accessibility bus did not start"

# Under AddressSanitizer, strict_string_checks is off for the xcb start-up:
# libxkbcommon-x11 calls strndup on a buffer with no terminating zero.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8 "$binary"
