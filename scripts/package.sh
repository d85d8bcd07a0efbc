#!/usr/bin/env bash
# Builds the program for release in build/pkg and makes a Debian package of
# it; prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build/pkg
if ! (cd build/pkg && cpack -G DEB) >build/pkg/cpack.log 2>&1; then
    cat build/pkg/cpack.log >&2
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/pkg/CMakeCache.txt)
deb=$(ls build/pkg/applefall_"${version}"_*.deb)
echo "$PWD/$deb"
