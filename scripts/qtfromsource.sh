# Shared by the scripts that build a Qt of their own (sourced, not run).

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
