#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for its share of a
# bounded time from the fixtures: a crash, hang or leak fails the run.
#   scripts/fuzz.sh [SECONDS]    (60 by default, shared by all targets)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

# Each target runs for its share of the time from a corpus that grows in the
# build folder; its seeds (and the inputs of faults fixed) start it each run.
targets=(sat_reader document_loader prefs_file registry_file resource_script script_runner)
share=$(( seconds / ${#targets[@]} > 0 ? seconds / ${#targets[@]} : 1 ))
seed() {
  local target=$1
  case $target in
    sat_reader) cp "$root"/tests/data/sat/*.sat "$root"/tests/e2e/part_import_export_damaged/damaged.sat "$2"/ ;;
    document_loader) for input in "$root"/tests/e2e/*/input.json; do
        cp "$input" "$2/$(basename "$(dirname "$input")").json"
      done
      cp "$root"/tests/fuzz/document_loader_corpus/* "$2"/ ;;
    resource_script) cp "$root"/resources/2d/*.rsrc "$2"/ ;;
    script_runner) for script in "$root"/tests/e2e/*/script.txt; do
        cp "$script" "$2/$(basename "$(dirname "$script")").txt"
      done ;;
  esac
  if compgen -G "$root/tests/fuzz/seeds/$target/*" >/dev/null; then cp "$root/tests/fuzz/seeds/$target"/* "$2"/; fi
}
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  seed "$target" "$corpus"
  echo "fuzzing $target for ${share} s"
  ASAN_OPTIONS=detect_leaks=1 "$build/${target}_fuzzer" "$corpus" -max_total_time="$share" -timeout=10 \
    -max_len=65536 -print_final_stats=1
done
