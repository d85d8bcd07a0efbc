#!/usr/bin/env bash
# Our software extended type built for WebAssembly and run under node, against
# the x87's long double of this machine, result by result: products,
# quotients, roots, doubles, texts both ways, and every height's fall time to
# 3000 (fuzz/softextended_dump.cpp). Fails on the first difference.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/deps.sh web

out=build/softextended-wasm
mkdir -p "$out"
sources=(fuzz/softextended_dump.cpp numbers/soft/softextended.cpp numbers/soft/bigunsigned.cpp)
flags=(-std=c++20 -O2 -I.)
g++ "${flags[@]}" -DAPPLEFALL_DUMP_NATIVE "${sources[@]}" -o "$out/native"
# emscripten's JavaScript optimiser finds its modules through NODE_PATH; the
# .wasm goes inside the .js, so that node reads no second file.
NODE_PATH=/usr/share/nodejs em++ "${flags[@]}" "${sources[@]}" -sSINGLE_FILE=1 \
    -sALLOW_MEMORY_GROWTH=1 -o "$out/soft.js"

"$out/native" >"$out/native.txt"
node "$out/soft.js" >"$out/soft.txt"
if ! cmp -s "$out/native.txt" "$out/soft.txt"; then
    echo "WebAssembly differs from the x87 (x87 <, WebAssembly >):" >&2
    diff "$out/native.txt" "$out/soft.txt" | head -n 20 >&2
    exit 1
fi
echo "$(wc -l <"$out/native.txt") lines of results the same in WebAssembly as on the x87"
