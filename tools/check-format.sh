#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says. Lists the
# files that differ (with the first few places) and fails if there are any; fix a file
# with `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tidy
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if find engine game app tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z \
    | xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run --Werror 2> "$log"; then
  echo "format: every source matches .clang-format"
  exit 0
fi
head -n 40 "$log"
files="$(grep -oE '^[^: ]+\.(h|cpp):[0-9]+:[0-9]+: error' "$log" | cut -d: -f1 | sort -u)"
if [ -z "$files" ]; then
  echo "format: clang-format failed" >&2
  exit 1
fi
echo "format: $(echo "$files" | wc -l) files differ from .clang-format:" >&2
echo "$files" >&2
exit 1
