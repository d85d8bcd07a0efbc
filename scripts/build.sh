#!/usr/bin/env bash
# Configures (once) and builds one preset incrementally:
#   scripts/build.sh [dev|asan] [--target NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" --parallel "${APPLEFALL_JOBS:-$(nproc)}" "${@:2}"
