#!/usr/bin/env bash
# Builds the program and every test, and runs the tests headless: once as
# built for use, once under AddressSanitizer and UndefinedBehaviorSanitizer.
# APPLEFALL_JOBS sets the parallelism of the builds and of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen

scripts/build.sh dev
ctest --preset dev --parallel "${APPLEFALL_JOBS:-8}"

scripts/build.sh asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --preset asan --parallel "${APPLEFALL_JOBS:-8}"
