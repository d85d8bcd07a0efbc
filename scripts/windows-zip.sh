#!/usr/bin/env bash
# Makes the Windows download: scripts/windows-zip.sh EXE VERSION OUTPUT_DIR
# gives OUTPUT_DIR/applefall-VERSION-windows-x86_64.zip, holding the program
# (it needs no other file), the licence and a readme, and prints its path.
# The entries carry the time of the newest changelog entry and no owner or
# access times, so that the same files give the same zip.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "$1")" version="$2" output_dir="$(realpath -m "$3")"

released=$(dpkg-parsechangelog -l "$source_dir/data/changelog" -STimestamp)
zip="$output_dir/applefall-$version-windows-x86_64.zip"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

cp "$exe" "$staging/applefall.exe"
cp "$source_dir/LICENSE" "$staging/LICENSE.txt"
cp "$source_dir/data/windows/README.txt" "$staging/README.txt"
chmod 644 "$staging"/*
touch -d "@$released" "$staging"/*

mkdir -p "$output_dir"
rm -f "$zip"
(cd "$staging" && TZ=UTC zip -q -X -9 "$zip" applefall.exe LICENSE.txt README.txt)
echo "$zip"
