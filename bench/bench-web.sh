#!/usr/bin/env bash
# Benchmark (not a test) of the browser edition in build/web (scripts/web.sh
# builds it first where it is missing):
#
#   bench/bench-web.sh [ROUNDS]     ROUNDS loads of the page, default 11
#
# Prints the download, each file raw and compressed with gzip -9 as a server
# would send it, then the time from navigation to the first picture on the
# canvas (the first WebGL draw) in headless Chromium on 127.0.0.1: median,
# fastest and slowest of the rounds, each load in a fresh profile.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-11}"
[ -f build/web/applefall.html ] || scripts/web.sh >&2

files=(applefall.html qtloader.js applefall.js applefall.wasm)
raw=0 packed=0
printf '%-16s %12s %12s\n' file bytes gzipped
for file in "${files[@]}"; do
    size=$(stat -c %s "build/web/$file")
    gzipped=$(gzip -9 -c "build/web/$file" | wc -c)
    raw=$((raw + size)) packed=$((packed + gzipped))
    printf '%-16s %12d %12d\n' "$file" "$size" "$gzipped"
done
awk -v raw="$raw" -v packed="$packed" 'BEGIN {
    printf "%-16s %12d %12d   (%.2f MB, %.2f MB gzipped)\n", "total", raw, packed, raw / 1e6, packed / 1e6 }'

PYTHONPATH="$PWD/tests/web" /usr/bin/python3 bench/bench_web.py build/web "$rounds"
