#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test
# headless: offscreen video, OpenAL's null driver, no display needed.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Each library includes only what lies below it.
bash scripts/check_layers.sh
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTROVELLA_SANITIZE=ON >/dev/null
cmake --build build-test -j "$jobs"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300
