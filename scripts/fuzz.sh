#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a
# bounded time: scripts/fuzz.sh [seconds per target, default 60].
# Each target grows its own copy of the seed corpus in build/fuzz/run/; the
# committed seeds in fuzz/corpus/ are only read. Exits non-zero on a finding,
# which is kept in build/fuzz/run/<target>/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [seconds per target]" >&2; exit 2 ;;
esac
scripts/deps.sh fuzz

build=build/fuzz
targets=(fuzz_parsefloat fuzz_formatters fuzz_wholenumber fuzz_softextended)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DAPPLEFALL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The formatter and parser targets run in a real comma locale.
tests/make-locales.sh "$build/locales"
export LOCPATH="$PWD/$build/locales"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for target in "${targets[@]}"; do
    run="$build/run/$target"
    mkdir -p "$run/corpus" "$run/findings"
    cp fuzz/corpus/"$target"/* "$run/corpus/"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$run/findings/")
    [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
    echo "== $target, ${seconds}s"
    if ! "$build/fuzz/$target" "${options[@]}" "$run/corpus" \
        >"$run/log.txt" 2>&1; then
        failed+=("$target")
        tail -n 40 "$run/log.txt"
    fi
    grep -E '^(stat::number_of_executed_units|Done )' "$run/log.txt" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]} (inputs in $build/run/<target>/findings/)" >&2
    exit 1
fi
echo "No findings."
