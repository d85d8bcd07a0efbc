#!/usr/bin/env bash
# Builds the program and every test, and runs the tests headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh dev
export QT_QPA_PLATFORM=offscreen
ctest --preset dev
