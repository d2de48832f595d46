#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test
# headless: offscreen video, OpenAL's null driver, no display needed. Then
# every loader of outside data is fuzzed for a short, fixed time (clang's
# libFuzzer, scripts/fuzz.sh). TROVELLA_JOBS limits the parallel jobs.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Each library includes only what lies below it.
bash scripts/check_layers.sh
jobs=${TROVELLA_JOBS:-$(nproc)}
export TROVELLA_JOBS="$jobs"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTROVELLA_SANITIZE=ON >/dev/null
cmake --build build-test -j "$jobs"
(
  export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
  ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300
)
if command -v clang++-14 >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1; then
  bash scripts/fuzz.sh --all 20
else
  echo "test: clang is not installed, so the fuzz targets did not run" >&2
fi
