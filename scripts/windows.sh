#!/usr/bin/env bash
# Builds the Windows program, build/windows/applefall.exe, one file that needs
# nothing beside it, and runs the tests under Wine. Idempotent: installs what
# is missing, builds a static MinGW-w64 Qt once into a cache outside the
# repository, then builds our sources incrementally. Prints the .exe's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${APPLEFALL_JOBS:-$(nproc)}"
source "$root/qt/build-from-source.sh"

# The static Qt is built from the source of the very Qt version whose host
# tools (moc, rcc, uic) Debian installed, so that the two always agree.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
# Optimised for size; no OpenGL, so that nothing loads a GPU's driver as the
# program starts (with qt/software-drawing.patch); and none of what the
# program does not use: no style sheets or CSS, graphics view, MIME database,
# file system model, Markdown, PDF, JPEG, GIF or file, colour and font
# dialogs. The native style's own widgets (combo boxes, item views, spin
# boxes, tool bars) stay: it refers to them. No DirectWrite: the program
# draws with GDI's font engine, and Qt would make a DirectWrite face of
# every font only to find that out.
qt_configure=(
    -release -optimize-size -static -static-runtime -platform win32-g++
    -nomake tests -nomake examples
    -no-opengl -no-dbus -no-icu -no-pkg-config -no-libjpeg -no-gif
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-tabletevent -no-feature-vulkan
    -no-feature-style-stylesheet -no-feature-cssparser
    -no-feature-graphicsview -no-feature-graphicseffect
    -no-feature-mimetype -no-feature-filesystemmodel -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-textodfwriter -no-feature-pdf -no-feature-movie
    -no-feature-imageformat_ppm -no-feature-imageformat_xbm
    -no-feature-sessionmanager -no-feature-systemtrayicon
    -no-feature-filedialog -no-feature-colordialog -no-feature-fontdialog -no-feature-wizard
    -no-feature-mdiarea -no-feature-calendarwidget -no-feature-textbrowser
    -no-feature-splashscreen -no-feature-keysequenceedit -no-feature-undoview
    -no-feature-directwrite
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
)
# Applied to Debian's source before it is built.
qt_patches=("$root/qt/software-drawing.patch" "$root/qt/fewer-round-trips.patch"
            "$root/qt/reused-glyph-bitmap.patch" "$root/qt/families-listed-when-asked.patch"
            "$root/qt/screen-names-when-asked.patch" "$root/qt/clipboard-watched-when-used.patch"
            "$root/qt/right-bearing-when-needed.patch"
            "$root/qt/whole-glyphs-at-every-density.patch")

build_qt() {
    local toolchain="$root/cmake/mingw-w64.cmake"
    local key
    # A changed configure line, patch or toolchain builds afresh.
    key="$( (printf '%s\n' "${qt_configure[@]}"; cat "$toolchain" "${qt_patches[@]}") |
        sha256sum | cut -c1-12)"
    # Qt keeps the toolchain's path in its own toolchain file; a copy named by
    # the key stays valid when the repository moves.
    local copy="$qt_cache/mingw-w64-$key.cmake"
    mkdir -p "$qt_cache"
    [ -f "$copy" ] || cp "$toolchain" "$copy"
    build_qt_from_source "qt-$qt_version-$key" "a static Qt $qt_version for MinGW-w64" \
        -DCMAKE_TOOLCHAIN_FILE="$copy"
}

# The icons are drawn at build time, so their tools are built for this machine.
build_host_tools() {
    local host="$root/build/windows-host"
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$host" --target makeicons makeico --parallel "$jobs"
    host_tools="$host/tools"
}

build_program() {
    build="$root/build/windows"
    # A build made with another Qt starts afresh: CMake keeps the Qt it found.
    local marker="$build/.applefall-qt"
    if [ "$(cat "$marker" 2>/dev/null)" != "$qt_prefix" ]; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    # Configured every time, so that a change of these settings takes effect.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/wine \
        -DAPPLEFALL_HOST_TOOLS="$host_tools" >/dev/null
    echo "$qt_prefix" >"$marker"
    cmake --build "$build" --parallel "$jobs"
}

# The .exe must run on a bare Windows: it may import Windows' own DLLs only.
check_imports() {
    local imports
    imports="$(x86_64-w64-mingw32-objdump -p "$build/applefall.exe" | sed -n 's/^\s*DLL Name: //p')"
    if grep -iE 'qt|gcc|stdc|pthread|mingw' <<<"$imports"; then
        echo "applefall.exe needs DLLs that Windows does not have" >&2
        exit 1
    fi
    # Nor does it start a 3D renderer: it draws with the CPU alone.
    if grep -iE 'd3d|dxgi|opengl' <<<"$imports"; then
        echo "applefall.exe imports a 3D renderer" >&2
        exit 1
    fi
}

# Windows has Tahoma and Courier New. Wine brings a Tahoma of its own (its
# bold face has the regular outlines); Courier New's metrics are Liberation
# Mono's, which is copied under that name.
install_windows_fonts() {
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$1/"
    /usr/bin/python3 - "$1" <<'EOF'
import sys
from fontTools.ttLib import TTFont
for style, file in (("Regular", "cour.ttf"), ("Bold", "courbd.ttf")):
    font = TTFont(f"/usr/share/fonts/truetype/liberation2/LiberationMono-{style}.ttf")
    full = "Courier New" if style == "Regular" else "Courier New Bold"
    names = {1: "Courier New", 2: style, 4: full, 6: full.replace(" ", ""),
             16: "Courier New", 17: style}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    font.save(f"{sys.argv[1]}/{file}")
EOF
}

# Runs a Wine command quietly. A command that meets the Wine server as it
# ends (it lingers a few seconds after the last program) can fail to start:
# then, once the server has gone, it is tried once more, and a second failure
# is shown.
quietly_in_wine() {
    "$@" >/dev/null 2>&1 && return 0
    wineserver -w
    local output status=0
    output="$("$@" 2>&1)" || status=$?
    [ "$status" -eq 0 ] || printf 'windows.sh: %s failed (%d):\n%s\n' "$*" "$status" "$output" >&2
    return "$status"
}

# A private Wine installation for the tests, made once: Windows' fonts and
# Qt's messages on the console. Wine passes no QT_ variable from here to a
# Windows program, so they go into the prefix's environment. The offscreen
# platform reads font files from QT_QPA_FONTDIR, not through Windows.
export WINEPREFIX="$root/build/windows/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no prompts for Wine's Mono and Gecko
prepare_wine() {
    # Made again whenever this recipe changes.
    local recipe ready="$WINEPREFIX/.applefall-ready"
    recipe="$(declare -f prepare_wine install_windows_fonts quietly_in_wine | sha256sum | cut -c1-12)"
    [ "$(cat "$ready" 2>/dev/null)" = "$recipe" ] && return 0
    rm -rf "$WINEPREFIX"
    quietly_in_wine wineboot -i
    install_windows_fonts "$WINEPREFIX/drive_c/windows/Fonts"
    local environment='HKCU\Environment'
    quietly_in_wine wine reg add "$environment" /v QT_FORCE_STDERR_LOGGING /d 1 /f
    quietly_in_wine wine reg add "$environment" /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f
    wineserver -w
    echo "$recipe" >"$ready"
}

# A copy of it with ClearType on, for tst_textsmoothing_win_cleartype (its
# environment says so to the test). Made again whenever either recipe changes.
cleartype_prefix="$root/build/windows/wine-cleartype"
prepare_cleartype_wine() {
    local recipe ready="$cleartype_prefix/.applefall-ready"
    recipe="$( (cat "$WINEPREFIX/.applefall-ready"; declare -f prepare_cleartype_wine) | sha256sum | cut -c1-12)"
    [ "$(cat "$ready" 2>/dev/null)" = "$recipe" ] && return 0
    rm -rf "$cleartype_prefix"
    cp -a "$WINEPREFIX" "$cleartype_prefix"
    local desktop='HKCU\Control Panel\Desktop'
    WINEPREFIX="$cleartype_prefix" quietly_in_wine wine reg add "$desktop" /v FontSmoothing /d 2 /f
    WINEPREFIX="$cleartype_prefix" quietly_in_wine wine reg add "$desktop" /v FontSmoothingType /t REG_DWORD /d 2 /f
    WINEPREFIX="$cleartype_prefix" quietly_in_wine wine reg add "$desktop" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f
    WINEPREFIX="$cleartype_prefix" quietly_in_wine wine reg add 'HKCU\Environment' /v APPLEFALL_FONT_SMOOTHING /d cleartype /f
    WINEPREFIX="$cleartype_prefix" wineserver -w
    echo "$recipe" >"$ready"
}

# The same at laptops' 125 % and 150 %, a prefix for each, for the tests of
# scaled text; made again with the prefix above or this recipe.
scaled_dpis=(120 144)
prepare_scaled_wine() {
    local dpi prefix recipe
    recipe="$(cat "$WINEPREFIX/.applefall-ready")-$(declare -f prepare_scaled_wine | sha256sum | cut -c1-12)"
    for dpi in "${scaled_dpis[@]}"; do
        prefix="$WINEPREFIX-${dpi}dpi"
        [ "$(cat "$prefix/.applefall-ready" 2>/dev/null)" = "$recipe" ] && continue
        rm -rf "$prefix"
        cp -a "$WINEPREFIX" "$prefix"
        WINEPREFIX="$prefix" quietly_in_wine wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
            /t REG_DWORD /d "$dpi" /f
        WINEPREFIX="$prefix" wineserver -w
        echo "$recipe" >"$prefix/.applefall-ready"
    done
}

run_tests() {
    prepare_wine
    prepare_cleartype_wine
    prepare_scaled_wine
    local status=0
    # Most tests are offscreen; those of Windows' own platform need a display.
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$build" --output-on-failure --parallel "$jobs" || status=$?
    wineserver -w
    WINEPREFIX="$cleartype_prefix" wineserver -w
    local dpi
    for dpi in "${scaled_dpis[@]}"; do
        WINEPREFIX="$WINEPREFIX-${dpi}dpi" wineserver -w
    done
    return $status
}

"$root/scripts/deps.sh" windows
"$root/tests/install_lists.py" windows
[ -n "$qt_version" ] || qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
# Debian's own Qt, whose moc, rcc and uic the cross-build runs.
host_qt_cmake="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
build_qt
build_host_tools
build_program
check_imports
run_tests
echo "$build/applefall.exe"
