#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
# Does nothing when they are all there already.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # Stand-ins with close metrics: DejaVu Sans Condensed for Tahoma,
    # Liberation Mono (metric-compatible) for Courier New.
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fontconfig
    # Sanitizer runtimes, libFuzzer and a display for screenshots.
    clang libclang-rt-14-dev xvfb xauth
    # Packaging: shared-library dependencies of the .deb, desktop entry check.
    dpkg-dev desktop-file-utils
    # Screen-reader check, benchmarks and screenshots: AT-SPI, X tools, measuring tools.
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus xdotool x11-utils imagemagick time strace
    # Orca check: the screen reader, its speech (espeak-ng through
    # speech-dispatcher), a window manager to give the focus back, and pgrep,
    # with which Orca and the check look for another Orca.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox procps
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
