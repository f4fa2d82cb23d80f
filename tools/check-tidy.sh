#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's program sources (engine,
# game, app, bench, fuzz; the tests are left to the sanitizer build, where the same faults
# show as they run) and fails on any finding; they are listed at the end,
# counted by check. `tools/check-tidy.sh -j N` runs N at a time (all cores unless given).
# It costs about 10 s of CPU a file (some 330 files): about 28 min on 2 cores, 4 on 16.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
if [ "${1:-}" = "-j" ] && [ -n "${2:-}" ]; then jobs="$2"; fi
tools/install-deps.sh --tidy

# clang-tidy needs only each file's compile command, so a configure is enough: nothing is
# built and no header is generated. Configured with clang so that the fuzz targets (clang
# only) are in it too, and without sanitizers, which add nothing to the analysis.
mkdir -p build-tidy
CC=clang CXX=clang++ cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWK_TESTS=ON -DWK_BENCHMARKS=ON -DWK_FUZZ=ON > build-tidy/configure.log \
  || { cat build-tidy/configure.log; exit 1; }

log=build-tidy/tidy.log
status=0
run-clang-tidy -p build-tidy -j "$jobs" -quiet "$PWD/(engine|game|app|bench|fuzz)/" > "$log" 2>&1 || status=$?
sed -i 's/\x1b\[[0-9;]*m//g' "$log"  # run-clang-tidy always asks for colour
# One line a finding, "file:line:col: check: message", each once (a header's findings come
# back with every source that includes it). Some messages run over several lines before
# their check's name.
findings="$(awk -v root="$PWD/" '
  /^\/[^ ]+:[0-9]+:[0-9]+: (warning|error): / {
    where = $1; msg = $0; sub(/^[^ ]+ (warning|error): /, "", msg); sub(/ *\[[^]]*\]$/, "", msg); open = 1
  }
  open && match($0, /\[[A-Za-z0-9.-]+(,-warnings-as-errors)?\]$/) {
    check = substr($0, RSTART + 1, RLENGTH - 2); sub(/,-warnings-as-errors/, "", check)
    sub(root, "", where); print where " " check ": " msg; open = 0
  }' "$log" | sort -u)"
if [ "$status" -eq 0 ] && [ -z "$findings" ]; then
  echo "tidy: no findings"
  exit 0
fi
if [ -z "$findings" ]; then
  tail -n 60 "$log"
  echo "tidy: clang-tidy failed without a finding (see $log)" >&2
  exit 1
fi
echo "$findings"
echo "tidy: $(echo "$findings" | wc -l) findings by check (details in $log):" >&2
echo "$findings" | awk '{sub(/:$/, "", $2); print $2}' | sort | uniq -c | sort -rn >&2
exit 1
