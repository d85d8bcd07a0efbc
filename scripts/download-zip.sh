#!/usr/bin/env bash
# Makes a download of the program: scripts/download-zip.sh EDITION FROM VERSION OUTPUT_DIR
#   windows  FROM is the .exe (it needs no other file); gives
#            OUTPUT_DIR/applefall-VERSION-windows-x86_64.zip
#   web      FROM is the folder scripts/web.sh builds, build/web: the page,
#            Qt's loader, the program's .js and .wasm; gives
#            OUTPUT_DIR/applefall-VERSION-web.zip
# Each holds the licence and the edition's readme too; prints the zip's path.
# The entries carry the time of the newest changelog entry and no owner or
# access times, so that the same files give the same zip.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 4 ]; then
    echo "usage: scripts/download-zip.sh windows|web FROM VERSION OUTPUT_DIR" >&2
    exit 2
fi
edition="$1" from="$(realpath "$2")" version="$3" output_dir="$(realpath -m "$4")"

# The program's own entries, and the files they are copied from.
case "$edition" in
    windows)
        zip="$output_dir/applefall-$version-windows-x86_64.zip"
        entries=(applefall.exe)
        sources=("$from")
        ;;
    web)
        zip="$output_dir/applefall-$version-web.zip"
        entries=(applefall.html qtloader.js applefall.js applefall.wasm)
        sources=("${entries[@]/#/$from/}")
        ;;
    *)
        echo "scripts/download-zip.sh: no edition \"$edition\" (windows or web)" >&2
        exit 2
        ;;
esac

released=$(dpkg-parsechangelog -l "$source_dir/data/changelog" -STimestamp)
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

for i in "${!entries[@]}"; do
    cp "${sources[$i]}" "$staging/${entries[$i]}"
done
cp "$source_dir/LICENSE" "$staging/LICENSE.txt"
cp "$source_dir/data/$edition/README.txt" "$staging/README.txt"
chmod 644 "$staging"/*
touch -d "@$released" "$staging"/*

mkdir -p "$output_dir"
rm -f "$zip"
(cd "$staging" && TZ=UTC zip -q -X -9 "$zip" "${entries[@]}" LICENSE.txt README.txt)
echo "$zip"
