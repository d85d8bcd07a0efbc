#!/usr/bin/env bash
# Makes the browser download: scripts/web-zip.sh FOLDER VERSION OUTPUT_DIR
# gives OUTPUT_DIR/applefall-VERSION-web.zip, holding the page, Qt's loader,
# the program's .js and .wasm from FOLDER (scripts/web.sh's build/web), the
# licence and a readme, and prints its path. The entries carry the time of
# the newest changelog entry and no owner or access times, so that the same
# files give the same zip.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
folder="$(realpath "$1")" version="$2" output_dir="$(realpath -m "$3")"

released=$(dpkg-parsechangelog -l "$source_dir/data/changelog" -STimestamp)
zip="$output_dir/applefall-$version-web.zip"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

files=(applefall.html qtloader.js applefall.js applefall.wasm)
for file in "${files[@]}"; do
    cp "$folder/$file" "$staging/"
done
cp "$source_dir/LICENSE" "$staging/LICENSE.txt"
cp "$source_dir/data/web/README.txt" "$staging/README.txt"
chmod 644 "$staging"/*
touch -d "@$released" "$staging"/*

mkdir -p "$output_dir"
rm -f "$zip"
(cd "$staging" && TZ=UTC zip -q -X -9 "$zip" "${files[@]}" LICENSE.txt README.txt)
echo "$zip"
