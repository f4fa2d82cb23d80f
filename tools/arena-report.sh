#!/usr/bin/env bash
# Plays every arena level with the arena pilot, at default strength and with every upgrade
# bought (strength, stamina and attack at their tenth step, written through the store),
# and prints one line per level: won or lost and the time left on the clock. Each run has
# a data folder of its own, where the level before is stored as cleared so the grid lets
# the pilot start the level.
#
#   tools/arena-report.sh [path/to/wildkin] [seed] [parallel runs]
set -euo pipefail
exe="$(realpath "${1:-build/app/wildkin}")"
seed="${2:-1}"
jobs="${3:-4}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

run() {  # level, "base" or "max"
    local level="$1" kind="$2" dir="$scratch/$2$1"
    mkdir -p "$dir"
    if [ "$kind" = max ]; then
        # A first short run writes the first-run values; then the three attributes go to
        # their tenth step (700 + 9 x 20, 10 + 9 x 2, 44 + 9 x 10), as the upgrades leave them.
        "$exe" --headless --seconds 4 --data-dir "$dir" > /dev/null 2>&1
        "$exe" prefs --data-dir "$dir" set-int Sqwedas 880 > /dev/null
        "$exe" prefs --data-dir "$dir" set-int "St;sadlwpadoasp" 28 > /dev/null
        "$exe" prefs --data-dir "$dir" set-int AKldkasldkasldkwlke 134 > /dev/null
    fi
    if [ "$level" -gt 1 ]; then
        "$exe" prefs --data-dir "$dir" set-plain-int "battleModeKey$((level - 1))" 3 > /dev/null
    fi
    "$exe" --headless --autoplay --arena "$level" --seed "$seed" --data-dir "$dir" 2>/dev/null | tail -1 \
        > "$scratch/$kind$level.json"
}
export -f run
export exe seed scratch

for level in $(seq 1 12); do printf '%s base\n%s max\n' "$level" "$level"; done |
    xargs -P "$jobs" -L 1 bash -c 'run $0 $1'

field() { sed -n "s/.*\"arena\":{[^}]*\"$2\":\([^,}]*\).*/\1/p" "$1" | tr -d '"'; }
printf '%-6s %-9s %-10s %-7s %-8s %-9s %-10s %-7s %-8s\n' level default "time left" kills "low hp" "max-up" "time left" kills "low hp"
for level in $(seq 1 12); do
    a="$scratch/base$level.json" b="$scratch/max$level.json"
    printf '%-6s %-9s %-10s %-7s %-8s %-9s %-10s %-7s %-8s\n' "$level" \
        "$(field "$a" result)" "$(field "$a" timeLeft)s" "$(field "$a" kills)/$(field "$a" toKill)" \
        "$(field "$a" lowestHealth | cut -d. -f1)" \
        "$(field "$b" result)" "$(field "$b" timeLeft)s" "$(field "$b" kills)/$(field "$b" toKill)" \
        "$(field "$b" lowestHealth | cut -d. -f1)"
done
