#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all; each prints its figures
# beside their goals, and the exit status is 1 when one misses its goal.
# Never run in CI: the figures depend on the machine and on what else runs.
#
#   bash scripts/bench.sh
#   BENCH_JOBS=4 bash scripts/bench.sh     build with 4 jobs (default: up to 8)
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cpus=$(nproc)
jobs=${BENCH_JOBS:-$((cpus < 8 ? cpus : 8))}
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTROVELLA_TESTS=OFF >/dev/null
cmake --build build-bench -j "$jobs" --target bench_renderer bench_scene bench_headless sampledata
# Without a display the renderers draw through SDL's offscreen driver.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
fi
export ALSOFT_DRIVERS=null
status=0
./build-bench/bench/bench_renderer || status=1
./build-bench/bench/bench_scene || status=1
./build-bench/bench/bench_headless || status=1
exit "$status"
