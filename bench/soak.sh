#!/usr/bin/env bash
# Soak benchmark (not a test): the headless game with the autopilot for an hour of game
# time, printing the wall time and the peak memory at every 10 minutes of game time, so a
# leak shows as growth from one line to the next.
#
# A headless run is deterministic for its seed, so a run of N minutes passes through the
# same states as every shorter one: each checkpoint is the run of that length in a process
# of its own, measured from outside (peak resident memory from /proc, wall time from the
# run's own report). Checkpoints run one after another so their wall times do not compete.
#
#   bench/soak.sh [--minutes 60] [--step 10] [--seed 1] [--exe PATH]
#
# Without --exe it builds a Release wildkin in build-soak first.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=60
step=10
seed=1
exe=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --step) step="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --exe) exe="$2"; shift 2 ;;
    *) echo "usage: bench/soak.sh [--minutes N] [--step N] [--seed N] [--exe PATH]" >&2; exit 2 ;;
  esac
done
for n in "$minutes" "$step"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] || { echo "bench/soak.sh: minutes and step are whole numbers above 0" >&2; exit 2; }
done

if [ -z "$exe" ]; then
  tools/install-deps.sh
  cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DWK_TESTS=OFF -DWK_BENCHMARKS=OFF > /dev/null
  cmake --build build-soak --target wildkin > /dev/null
  exe=build-soak/app/wildkin
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

printf "%10s %12s %12s %12s\n" "game min" "wall s" "peak MiB" "growth MiB"
previous=""
for ((m = step; m <= minutes; m += step)); do
  data="$scratch/data-$m"
  "$exe" --headless --autoplay --seconds $((m * 60)) --seed "$seed" --data-dir "$data" \
    > "$scratch/report-$m.json" 2> "$scratch/log-$m.txt" &
  pid=$!
  peak_kb=0
  while kill -0 "$pid" 2> /dev/null; do
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
    [ -n "$hwm" ] && peak_kb=$hwm
    sleep 0.2
  done
  if ! wait "$pid"; then
    echo "bench/soak.sh: the $m-minute run failed:" >&2
    tail -n 20 "$scratch/log-$m.txt" >&2
    exit 1
  fi
  wall=$(grep -o '"wallSeconds":[0-9.]*' "$scratch/report-$m.json" | cut -d: -f2)
  peak=$(awk -v kb="$peak_kb" 'BEGIN {printf "%.1f", kb / 1024}')
  growth=$([ -n "$previous" ] && awk -v a="$peak" -v b="$previous" 'BEGIN {printf "%+.1f", a - b}' || echo "-")
  printf "%10d %12s %12s %12s\n" "$m" "$wall" "$peak" "$growth"
  previous=$peak
done
