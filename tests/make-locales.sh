#!/usr/bin/env bash
# Generates the glibc locales the tests and the fuzz targets run in, from the
# sources of Debian's locales package, into one folder that they name with
# LOCPATH: tests/make-locales.sh DIR. The system's own locales and
# /etc/locale.gen are left alone; a locale already in DIR is kept.
set -euo pipefail
dir="${1:?usage: tests/make-locales.sh DIR}"
# Comma locales, a point locale, ps_AF, whose decimal point is U+066B, and a
# Russian locale in a character set other than UTF-8.
locales=(ru_RU.UTF-8 uk_UA.UTF-8 de_DE.UTF-8 en_US.UTF-8 ps_AF.UTF-8 ru_RU.KOI8-R)

make_locale() {
    local name="$1"
    local source="${name%%.*}" charmap="${name#*.}"
    # The folder takes the normalised character set name (ru_RU.utf8), as
    # locale-gen does; the C library then finds it under either spelling.
    local folder
    folder="$source.$(echo "$charmap" | tr -cd '[:alnum:]' | tr '[:upper:]' '[:lower:]')"
    [ -f "$dir/$folder/LC_NUMERIC" ] && return 0
    local work
    work="$(mktemp -d "$dir/.make-$folder.XXXXXX")"
    # localedef exits non-zero for mere warnings, so its output decides.
    localedef --no-archive -c -i "$source" -f "$charmap" "$work/$folder" >"$work/log" 2>&1 || true
    if [ ! -f "$work/$folder/LC_NUMERIC" ]; then
        echo "make-locales: localedef could not make $name:" >&2
        cat "$work/log" >&2
        rm -rf "$work"
        return 1
    fi
    # Moved into place whole, so that a locale in DIR is always complete.
    mv -T "$work/$folder" "$dir/$folder" 2>/dev/null || true
    rm -rf "$work"
}

mkdir -p "$dir"
pids=()
for name in "${locales[@]}"; do
    make_locale "$name" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit "$status"
