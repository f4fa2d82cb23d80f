#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to wildkin.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DWK_TESTS=OFF
cmake --build build
exec build/app/wildkin "$@"
