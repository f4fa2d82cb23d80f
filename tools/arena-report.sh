#!/usr/bin/env bash
# Plays every arena level with the arena pilot, at default strength and with every upgrade
# bought (strength, stamina and attack at their tenth step, written through the store),
# and prints one line per level: won or lost and the time left on the clock.
#
#   tools/arena-report.sh [path/to/wildkin] [seed]
set -euo pipefail
exe="${1:-build/app/wildkin}"
seed="${2:-1}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

# Fields of the run's "arena" object.
field() { sed -n "s/.*\"arena\":{[^}]*\"$1\":\([^,}]*\).*/\1/p" | tr -d '"'; }

play() {  # level, data folder
    "$exe" --headless --autoplay --arena "$1" --seed "$seed" --data-dir "$2" 2>/dev/null | tail -1
}

printf '%-6s %-22s %-22s\n' level "default: result left" "max upgrades: result left"
for level in $(seq 1 12); do
    base="$scratch/base$level"
    maxed="$scratch/max$level"
    mkdir -p "$base" "$maxed"
    a="$(play "$level" "$base")"
    # A first short run writes the first-run values; then the three attributes go to their
    # tenth step (700 + 9 x 20, 10 + 9 x 2, 44 + 9 x 10), as ten purchases would leave them.
    "$exe" --headless --seconds 0.5 --data-dir "$maxed" > /dev/null 2>&1
    "$exe" prefs --data-dir "$maxed" set-int Sqwedas 880 > /dev/null
    "$exe" prefs --data-dir "$maxed" set-int "St;sadlwpadoasp" 28 > /dev/null
    "$exe" prefs --data-dir "$maxed" set-int AKldkasldkasldkwlke 134 > /dev/null
    b="$(play "$level" "$maxed")"
    printf '%-6s %-8s %-13s %-8s %-13s\n' "$level" "$(echo "$a" | field result)" "$(echo "$a" | field timeLeft)s" \
        "$(echo "$b" | field result)" "$(echo "$b" | field timeLeft)s"
done
