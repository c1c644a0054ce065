#!/usr/bin/env bash
# Sets up the machine, builds the release configuration and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build=${RB_PLAY_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DRB_TESTS=OFF -DRB_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target ringbound
exec "$build/app/ringbound" "$@"
