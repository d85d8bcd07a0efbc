#!/usr/bin/env bash
# Builds the browser edition, build/web/applefall.html with its .js and
# .wasm, and runs its tests in headless Chromium, in Firefox and under node. Idempotent:
# installs what is missing, builds a WebAssembly Qt once into a cache outside
# the repository, then builds our sources incrementally. Prints the folder last.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="${APPLEFALL_JOBS:-$(nproc)}"
source "$root/qt/build-from-source.sh"

# Debian's emscripten lives in /usr/share/emscripten; Qt looks for it in an
# emsdk folder named by EMSDK. A stand-in, made of links, is enough.
prepare_emsdk() {
    export EMSDK="$root/build/web-emsdk"
    local into="$EMSDK/upstream/emscripten" entry
    if [ ! -e "$into/emcc" ]; then
        rm -rf "$EMSDK"
        mkdir -p "$into"
        for entry in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
            ln -s "$entry" "$into/"
        done
        ln -s /usr/bin/emcc "$into/emcc"
        ln -s /usr/bin/em++ "$into/em++"
        echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
    fi
    # The optimiser's JavaScript modules are Debian's node packages.
    export NODE_PATH=/usr/share/nodejs
}

# The WebAssembly Qt is built from the source of the very Qt version whose
# host tools (moc, rcc, uic) Debian installed, so that the two always agree.
# Dialogs opened with exec() need asyncify; our error box needs C++
# exceptions, which the program and Qt are built with. Optimised for size,
# without what the program never uses: the page downloads all of it.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
qt_configure=(
    -release -optimize-size -static -platform wasm-emscripten -nomake tests -nomake examples
    -no-feature-thread -device-option QT_EMSCRIPTEN_ASYNCIFY=1
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-pdf -no-libjpeg -no-feature-gif -no-feature-ico
)
qt_cmake_flags=(-DCMAKE_CXX_FLAGS=-fexceptions)

build_qt() {
    local key
    key="$( (printf '%s\n' "${qt_configure[@]}" "${qt_cmake_flags[@]}"; emcc --version | head -n1) |
        sha256sum | cut -c1-12)"
    build_qt_from_source "qt-wasm-$qt_version-$key" "a WebAssembly Qt $qt_version" \
        "${qt_cmake_flags[@]}"
}

# The icons are drawn at build time, so their tools are built for this machine.
build_host_tools() {
    local host="$root/build/web-host"
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$host" --target makeicons --parallel "$jobs"
    host_tools="$host/tools"
}

build_program() {
    build="$root/build/web"
    # Configured every time, so that a change of these settings takes effect.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" \
        -DAPPLEFALL_HOST_TOOLS="$host_tools" >/dev/null
    cmake --build "$build" --parallel "$jobs"
}

# Each test starts a browser of its own. The software extended type has its
# reference in this machine's x87 long double, which it meets under node.
run_tests() {
    ctest --test-dir "$build" --output-on-failure --parallel "$(( jobs < 4 ? jobs : 4 ))"
    "$root/tests/web/softextended-wasm.sh"
}

"$root/scripts/deps.sh" web
"$root/tests/install_lists.py" web
[ -n "$qt_version" ] || qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
# The page (data/web/applefall.html) starts the program through Qt 6.4's
# loader, qtloader.js; Qt 6.5 and later changed its interface.
case "$qt_version" in
    6.4.*) ;;
    *)
        echo "scripts/web.sh: the browser edition is built with Qt 6.4 (Debian 12); this system has Qt $qt_version" >&2
        exit 1
        ;;
esac
# Debian's own Qt, whose moc, rcc and uic the cross-build runs.
host_qt_cmake="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
prepare_emsdk
build_qt
build_host_tools
build_program
run_tests
echo "$build"
