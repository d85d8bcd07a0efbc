#!/usr/bin/env bash
# Installs the Debian packages of the lists named, on Debian 12 and 13:
#
#   scripts/deps.sh LIST...          installs those not installed yet
#   scripts/deps.sh --list LIST...   prints the packages, one a line
#
# build    compiling the program on this machine
# run      building and starting it
# virtual  a virtual display to start it on
# test     the README's test command (scripts/test.sh)
# windows  the Windows build and its tests under Wine (scripts/windows.sh)
# web      the browser edition and its tests (scripts/web.sh)
# root     a brand-new Debian root (scripts/debian-root.sh)
# bench    the benchmarks and screenshots
# fuzz     the fuzzers (scripts/fuzz.sh)
#
# The lanes of CI install side by side: every apt call holds one lock, so
# that the second waits for the first instead of failing on apt's lists.
set -euo pipefail

list_build=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # The window manager is asked for its frame before a window is mapped.
    libxcb1-dev
)
list_run=(
    "${list_build[@]}"
    # Stand-ins with close metrics: DejaVu Sans Condensed for Tahoma,
    # Liberation Mono (metric-compatible) for Courier New.
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fontconfig
    # Qt's Wayland platform, for a Wayland session without Xwayland.
    qt6-wayland
)
list_virtual=(xvfb xauth)
list_test=(
    "${list_run[@]}" "${list_virtual[@]}" clang-format python3
    # Sanitizer runtimes and libFuzzer of the release's clang.
    clang libclang-rt-dev
    # Packaging: shared-library dependencies of the .deb, desktop entry check,
    # Debian's package checker, the AppStream validator; the Windows zip.
    dpkg-dev desktop-file-utils lintian appstream zip unzip
    # Screen-reader check: AT-SPI, a session bus for programs started on a
    # bare X display as on a desktop, X tools.
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus dbus-x11 xdotool x11-utils
    # Placement by the window manager's frame, under real window managers
    # (twm with the core fonts it needs).
    openbox twm xfonts-base
    # xfwm4: a second window manager that honours positions, with frames of other sizes.
    xfwm4
    # Locale sources for localedef: the tests generate real glibc locales
    # into the build tree (tests/make-locales.sh).
    locales
    # The palette test under dark desktops: GNOME's Adwaita style for Qt 6,
    # and Qt's GTK platform theme (with GTK's dark Adwaita on Xvfb).
    adwaita-qt6 qt6-gtk-platformtheme
    # Orca check: the screen reader, its speech (espeak-ng through
    # speech-dispatcher; openbox above gives the focus back) and pgrep,
    # with which Orca and the check look for another Orca.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng procps
    # A Wayland session offering X11 too: weston (headless) with Xwayland.
    weston xwayland
)
list_cross=(
    "${list_build[@]}"
    # Building Qt from Debian's own source against Debian's host Qt tools.
    dpkg-dev patch python3-fonttools python3
)
list_windows=(
    "${list_cross[@]}"
    # The cross compiler (POSIX threads, which std::thread and Qt need).
    mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    # Running the tests and the program; Wine's Tahoma and Courier-metric fonts.
    wine wine64 fonts-wine "${list_virtual[@]}"
    # Courier New's metrics for the Wine prefix: Liberation Mono, renamed;
    # a host font Wine offers, with letters the window's fonts lack.
    fonts-liberation2 fonts-dejavu-core
    # The download for scripts/package.sh, and its check.
    zip unzip
)
list_web=(
    "${list_cross[@]}"
    # The compiler, and the JavaScript parser its optimiser needs; node runs
    # the software extended type's comparison.
    emscripten node-acorn nodejs
    # The fonts the page brings with it, in place of Tahoma and Courier New.
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
    # The tests: a browser driven over its DevTools protocol, and Firefox
    # over WebDriver BiDi on a virtual display, with Mesa's software WebGL
    # (headless Firefox has none).
    chromium python3-websocket firefox-esr "${list_virtual[@]}" libegl1 libgl1-mesa-dri
    # The download for scripts/package.sh, and its check.
    zip unzip
)
list_root=(debootstrap iproute2 git python3)
list_bench=(
    "${list_run[@]}" "${list_virtual[@]}"
    # First pixels through X DAMAGE; clicks, screenshots and measures.
    libx11-dev libxdamage-dev x11-common x11-xserver-utils xdotool imagemagick dbus dbus-x11 strace
)
list_fuzz=("${list_build[@]}" clang libclang-rt-dev)

print=0
if [ "${1:-}" = --list ]; then
    print=1
    shift
fi
if [ $# -eq 0 ]; then
    echo "usage: scripts/deps.sh [--list] build|run|virtual|test|windows|web|root|bench|fuzz..." >&2
    exit 2
fi
packages=()
for name in "$@"; do
    case "$name" in
        build | run | virtual | test | windows | web | root | bench | fuzz) ;;
        *)
            echo "scripts/deps.sh: no list named '$name'" >&2
            exit 2
            ;;
    esac
    declare -n list="list_$name"
    packages+=("${list[@]}")
    unset -n list
done
if [ "$print" = 1 ]; then
    printf '%s\n' "${packages[@]}" | sort -u
    exit 0
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
# apt's own lock timeout covers dpkg's lock but not its lists', which the
# update takes; one lock of ours around both covers each of our lanes.
"${sudo[@]}" flock /var/lib/apt/applefall-install.lock sh -c '
    apt-get -o DPkg::Lock::Timeout=600 update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "$@"' sh "${missing[@]}"
