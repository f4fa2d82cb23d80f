#!/usr/bin/env bash
# Takes every picture of the contact sheet under a virtual display and assembles them,
# labelled, into docs/screenshots/contact-sheet.jpg: each skin's world at high and low
# quality, swimming, lava, flying, the cave, a creature fight, the game-over panel and the
# main menu. Every shot is a real run of the game (autopilot, --visit, taps by name,
# --die-at); a run with the same build and seeds takes the same pictures.
#
#   tools/contact-sheet.sh [path/to/wildkin]      (default: build/app/wildkin, a Release build)
#
# OUT=file.jpg writes elsewhere; JOBS=N runs N shots at once (default 4); KEEP=dir keeps
# the single pictures there. Needs xvfb-run and ImageMagick (tools/install-deps.sh
# --contact-sheet installs them).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/app/wildkin}
out=${OUT:-$root/docs/screenshots/contact-sheet.jpg}
jobs=${JOBS:-4}

for tool in xvfb-run montage; do
  if ! command -v "$tool" > /dev/null; then
    echo "contact-sheet: $tool is missing; run tools/install-deps.sh --contact-sheet" >&2
    exit 1
  fi
done
if [ ! -x "$exe" ]; then
  echo "contact-sheet: no game at $exe; build it first:" >&2
  echo "  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DWK_BENCHMARKS=OFF && cmake --build build" >&2
  exit 1
fi

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

# name|arguments, in the sheet's order (four to a row).
start="--click OfflineButton@7 --click StartOfflineButton@7.5"
shots=()
for quality in 0 2; do
  for skin in Mossgrove Emberfall Duskhollow Stonewake Skyreach Frostvale; do
    shots+=("$skin-q$quality|--autoplay --skin $skin --quality $quality --seconds 20")
  done
done
shots+=(
  "swim-Frostvale|--autoplay --visit lake --skin Frostvale --seconds 14"
  "swim-Duskhollow|--autoplay --visit lake --skin Duskhollow --seconds 14"
  "lava-Emberfall|--autoplay --visit lava --skin Emberfall --seconds 12"
  "fly-Skyreach|--autoplay --visit fly --skin Skyreach --seconds 18"
  "cave-Stonewake|--autoplay --visit cave --skin Stonewake --seconds 12"
  "fight-Mossgrove|--autoplay --skin Mossgrove --seconds 50"
  "gameover-Mossgrove|--skin Mossgrove $start --die-at 20 --seconds 24.5"
  "menu-Mossgrove|--skin Mossgrove --seconds 7"
)

take() {
  local name=${1%%|*} args=${1#*|}
  # Each run has its own save, so no shot depends on what an earlier one stored.
  # shellcheck disable=SC2086  # the arguments are words on purpose
  if LP_NUM_THREADS=2 WK_AUDIO=null xvfb-run -a -s "-screen 0 1280x720x24" \
      "$exe" --data-dir "$work/save-$name" --screenshot "$work/$name.png" $args > "$work/$name.log" 2>&1; then
    echo "contact-sheet: $name"
  else
    echo "contact-sheet: $name failed; its log:" >&2
    cat "$work/$name.log" >&2
    return 1
  fi
}

pids=()
failed=0
for shot in "${shots[@]}"; do
  take "$shot" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ] || { echo "contact-sheet: some shots failed; no sheet written" >&2; exit 1; }

files=()
for shot in "${shots[@]}"; do files+=("$work/${shot%%|*}.png"); done
mkdir -p "$(dirname "$out")"
montage -background '#1c1c1c' -fill '#f0f0f0' -font DejaVu-Sans -pointsize 20 -label '%f' "${files[@]}" \
  -tile 4x -geometry 560x315+4+4 -quality 85 "$out"
echo "contact-sheet: wrote $out (${#files[@]} pictures)"
