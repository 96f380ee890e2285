#!/usr/bin/env bash
# Builds the SAT reader's libFuzzer target with clang and runs it for a
# bounded time from the SAT fixtures: a crash, hang or leak fails the run.
#   scripts/fuzz.sh [SECONDS]    (60 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

# The corpus grows in the build folder; the fixtures seed it each run.
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/sat/*.sat "$root"/tests/e2e/part_import_export_damaged/damaged.sat "$corpus"/
ASAN_OPTIONS=detect_leaks=1 "$build/sat_reader_fuzzer" "$corpus" -max_total_time="$seconds" -timeout=10 \
  -max_len=65536 -print_final_stats=1
