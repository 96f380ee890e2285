#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for its share of a
# bounded time from the fixtures: a crash, hang or leak fails the run.
#   scripts/fuzz.sh [SECONDS]    (60 by default, shared by all targets)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
share=$((seconds / 2))  # the SAT reader and the document loader
build="$root/build-fuzz"

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

# The corpus grows in the build folder; the fixtures seed it each run.
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/sat/*.sat "$root"/tests/e2e/part_import_export_damaged/damaged.sat "$corpus"/
ASAN_OPTIONS=detect_leaks=1 "$build/sat_reader_fuzzer" "$corpus" -max_total_time="$share" -timeout=10 \
  -max_len=65536 -print_final_stats=1

# The document loader, from the cases' documents and the faults it found.
documents="$build/corpus-documents"
mkdir -p "$documents"
for input in "$root"/tests/e2e/*/input.json; do cp "$input" "$documents/$(basename "$(dirname "$input")").json"; done
cp "$root"/tests/fuzz/document_loader_corpus/* "$documents"/
ASAN_OPTIONS=detect_leaks=1 "$build/document_loader_fuzzer" "$documents" -max_total_time="$share" -timeout=10 \
  -max_len=65536 -print_final_stats=1
