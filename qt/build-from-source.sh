# Shared by the scripts that build a Qt of their own (sourced, not run).

# The Qt builds are kept outside the repository.
qt_cache="${XDG_CACHE_HOME:-$HOME/.cache}/applefall"

# Unpacks Debian's source of qt6-base, version $2, into $1. The deb-src
# entries live in a private apt state directory, so the system's sources and
# lists stay as they are.
fetch_qt_source() {
    local into="$1" version="$2" apt="$1/apt"
    mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial"
    local list
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -e "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt/sources/$(basename "$list")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources/main.list"
    fi
    local options=(-o "Dir::Etc::SourceParts=$apt/sources" -o "Dir::Etc::SourceList=/dev/null"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                   -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
    apt-get "${options[@]}" update -qq
    (cd "$into" && apt-get "${options[@]}" source -qq "qt6-base=$version")
    rm -rf "$apt"
}

# Builds Qt $qt_version from Debian's source, once, into qt_prefix, the cache
# folder $1 (its name says what the build depends on). $2 says what is built.
# Configured with the array qt_configure and, after "--", Ninja, the
# arguments after $2 and the host Qt's CMake folder, $host_qt_cmake; the
# patches in the array qt_patches, if any, are applied to the source first.
build_qt_from_source() {
    local name="$1" description="$2"
    shift 2
    qt_prefix="$qt_cache/$name"
    [ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ] && return 0

    echo "Building $description into $qt_prefix (once)"
    mkdir -p "$qt_cache"
    local work
    work="$(mktemp -d "$qt_cache/.$name.XXXXXX")"
    # A cut-off build leaves only its temporary directory, never a prefix.
    trap "rm -rf '$work'" EXIT
    fetch_qt_source "$work" "$qt_version"
    local source patch
    source="$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
    for patch in "${qt_patches[@]}"; do
        patch -d "$source" -p1 --quiet <"$patch"
    done
    mkdir -p "$work/build"
    (cd "$work/build" &&
        "$source/configure" -prefix "$qt_prefix" "${qt_configure[@]}" \
            -qt-host-path /usr -- -G Ninja "$@" -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" &&
        cmake --build . --parallel "$jobs" &&
        cmake --install . --prefix "$work/prefix" >/dev/null)
    mv "$work/prefix" "$qt_prefix"
    rm -rf "$work"
    trap - EXIT
}
