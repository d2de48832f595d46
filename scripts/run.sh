#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the sample data.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROVELLA_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target trovella sampledata
# Without a display the program says so and ends: TROVELLA_HEADLESS=1 runs it
# without a window.
exec env TROVELLA_DATA="$PWD/build/data/sample" ./build/trovella "$@"
