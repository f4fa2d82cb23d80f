#!/usr/bin/env bash
# Builds the save's libFuzzer targets with clang (build-fuzz) and runs each for a bounded
# time, 60 seconds unless given, from the seed corpus kept in fuzz/corpus. New inputs the
# fuzzer finds go to build-fuzz/corpus, never into the repository. A crash, a sanitizer
# report or a broken check ends the run with a failing exit code and leaves the input in
# build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
tools/install-deps.sh --fuzz
mkdir -p build-fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWK_FUZZ=ON -DWK_TESTS=OFF -DWK_BENCHMARKS=OFF > build-fuzz/configure.log
cmake --build build-fuzz --target fuzz_stored_value fuzz_store_open
mkdir -p build-fuzz/crashes
for target in stored_value store_open; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "Fuzzing $target for ${seconds}s"
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" 2> "build-fuzz/$target.log" \
    || { tail -n 60 "build-fuzz/$target.log"; echo "fuzz_$target failed; the input is in build-fuzz/crashes" >&2; exit 1; }
  grep -E "^(Done|stat::number_of_executed_units|stat::new_units_added)" "build-fuzz/$target.log"
done
