#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to wildkin.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DWK_TESTS=OFF
cmake --build build
# Until the window lands, a bare ./play.sh runs ten seconds of the headless game.
if [ $# -eq 0 ]; then set -- --headless --seconds 10; fi
exec build/app/wildkin "$@"
