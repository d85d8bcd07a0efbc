#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, on
# Debian 12 and Debian 13. Does nothing when they are all there already.
set -euo pipefail

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=0
update() {
    [ "$updated" = 1 ] && return
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    updated=1
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The sanitizer and libFuzzer runtimes go with the release's clang (14 on
# Debian 12, 19 on Debian 13): its version is in the clang package's Depends.
clang_version() {
    { dpkg-query -W -f='${Depends}\n' clang 2>/dev/null ||
        apt-cache show --no-all-versions clang 2>/dev/null | sed -n 's/^Depends: //p'; } |
        grep -o 'clang-[0-9]\+' | head -n 1 | cut -d- -f2
}
version="$(clang_version)"
if [ -z "$version" ]; then
    update
    version="$(clang_version)"
fi

packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # Stand-ins with close metrics: DejaVu Sans Condensed for Tahoma,
    # Liberation Mono (metric-compatible) for Courier New.
    fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fontconfig
    # Sanitizer runtimes, libFuzzer and a display for screenshots.
    clang "libclang-rt-$version-dev" xvfb xauth
    # Packaging: shared-library dependencies of the .deb, desktop entry check.
    dpkg-dev desktop-file-utils
    # Package checks: Debian's package checker, the AppStream validator;
    # the Windows download's zip.
    lintian appstream zip unzip
    # Screen-reader check, benchmarks and screenshots: AT-SPI, X tools, measuring tools.
    # dbus-x11: a session bus for programs started on a bare X display, as on a desktop.
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus dbus-x11 xdotool x11-utils imagemagick time strace
    # Placement by the window manager's frame: XCB to ask for it; openbox and
    # twm (with the core fonts it needs) to test it under real window managers.
    libxcb1-dev openbox twm xfonts-base
    # xfwm4: a second window manager that honours positions, with frames of other sizes.
    xfwm4
    # Locale sources for localedef: the tests generate real glibc locales
    # into the build tree (scripts/make-locales.sh).
    locales
    # The palette test under dark desktops: GNOME's Adwaita style for Qt 6,
    # and Qt's GTK platform theme (with GTK's dark Adwaita on Xvfb).
    adwaita-qt6 qt6-gtk-platformtheme
    # Orca check: the screen reader, its speech (espeak-ng through
    # speech-dispatcher; openbox above gives the focus back) and pgrep,
    # with which Orca and the check look for another Orca.
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng procps
    # The benchmark's first-pixels watch (bench/firstpixels.cpp): X DAMAGE.
    libxdamage-dev
    # A Wayland session offering X11 too: weston (headless) with Xwayland,
    # and Qt's Wayland platform, which the program must not pick there.
    weston xwayland qt6-wayland
)

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

update
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
