#!/usr/bin/env bash
# Builds the program for release in build/pkg and makes a Debian package of
# it; where the Windows program can be built (scripts/windows.sh), also the
# Windows download, and where the browser edition can (scripts/web.sh), its
# download. Prints the path of the .deb, then those of the zips.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
# Debian's compiler and linker flags for packages: fortified functions,
# relocations read-only and bound at start, no build paths in the binary.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build/pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/pkg
# The files in the package carry the time of the newest changelog entry, so
# that the same sources give the same package.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l data/changelog -STimestamp)}
export SOURCE_DATE_EPOCH
if ! (cd build/pkg && cpack -G DEB) >build/pkg/cpack.log 2>&1; then
    cat build/pkg/cpack.log >&2
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/pkg/CMakeCache.txt)
deb=$(ls build/pkg/applefall_"${version}"_*.deb)

# scripts/windows.sh builds (and tests) the Windows program and prints its
# path last; its own output goes to the terminal.
exe=""
rm -f build/pkg/applefall-*-windows-x86_64.zip
if [ -x scripts/windows.sh ]; then
    exe=$(scripts/windows.sh | tee /dev/stderr | tail -n1)
elif [ -f build/windows/applefall.exe ]; then
    exe=build/windows/applefall.exe
fi

# scripts/web.sh likewise prints its folder last.
web=""
rm -f build/pkg/applefall-*-web.zip
if [ -x scripts/web.sh ]; then
    web=$(scripts/web.sh | tee /dev/stderr | tail -n1)
fi

echo "$PWD/$deb"
if [ -n "$exe" ]; then
    scripts/download-zip.sh windows "$exe" "$version" build/pkg
fi
if [ -n "$web" ]; then
    scripts/download-zip.sh web "$web" "$version" build/pkg
fi
