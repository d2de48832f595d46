#!/usr/bin/env bash
# Fuzzes the loaders of outside data with libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer (tests/fuzz, one target per loader):
#
#   bash scripts/fuzz.sh TARGET MINUTES   one target for longer; its corpus
#                                         grows in build-fuzz/corpus/TARGET
#   bash scripts/fuzz.sh --all SECONDS    every target for a short, fixed
#                                         time, from its seeds (scripts/test.sh)
#   bash scripts/fuzz.sh --list           the targets
#
# Each run first replays the target's regression inputs
# (tests/fuzz/regressions/TARGET), then fuzzes from the seeds the data tool
# writes. Any crash, leak, timeout or running out of memory fails the run;
# the input is kept in build-fuzz/findings/TARGET for a regression case.
# Needs clang and its fuzzer runtime (scripts/setup.sh installs them) and
# the program built in build-test (for the seeds).
set -eu
cd "$(dirname "$0")/.."
root="$PWD"
jobs=${TROVELLA_JOBS:-$(nproc)}

clang=""
for candidate in clang++-14 clang++; do
  if command -v "$candidate" >/dev/null 2>&1; then
    clang="$candidate"
    break
  fi
done
if [ -z "$clang" ]; then
  echo "fuzz: clang is not installed (scripts/setup.sh)" >&2
  exit 1
fi
cc="${clang/clang++/clang}"

targets() {
  for source in "$root"/tests/fuzz/*_fuzz.cpp; do
    basename "$source" _fuzz.cpp
  done
}

if [ "${1:-}" = "--list" ]; then
  targets
  exit 0
fi
mode="${1:?usage: fuzz.sh TARGET MINUTES | --all SECONDS | --list}"
amount="${2:?usage: fuzz.sh TARGET MINUTES | --all SECONDS | --list}"

# The seeds need the program, the data tool and the sample.
if [ ! -d build-test ]; then
  cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTROVELLA_SANITIZE=ON >/dev/null
fi
cmake --build build-test -j "$jobs" --target trovella trovella_data sampledata >/dev/null

# Optimised a little: the sanitizers and coverage are slow enough.
CC="$cc" CXX="$clang" cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DTROVELLA_SANITIZE=ON -DTROVELLA_FUZZ=ON -DTROVELLA_TESTS=OFF -DTROVELLA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets >/dev/null

seeds="$root/build-fuzz/seeds"
bash tests/fuzz/make_seeds.sh build-test "$seeds"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# run <target> <seconds> <corpus folder>: the regressions, then fuzzing.
run() {
  local target="$1" seconds="$2" corpus="$3"
  local program="$root/build-fuzz/tests/fuzz/fuzz_$target"
  local findings="$root/build-fuzz/findings/$target"
  local options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -close_fd_mask=3
                 -print_final_stats=0 "-artifact_prefix=$findings/")
  mkdir -p "$findings" "$corpus"
  local regressions=("$root/tests/fuzz/regressions/$target"/*)
  if [ -e "${regressions[0]}" ]; then
    "$program" "${options[@]}" "${regressions[@]}" || return 1
  fi
  "$program" "${options[@]}" -max_total_time="$seconds" "$corpus" "$seeds/$target"
}

if [ "$mode" = "--all" ]; then
  rm -rf build-fuzz/corpus build-fuzz/findings build-fuzz/logs
  mkdir -p build-fuzz/logs
  export -f run
  export root seeds
  targets | xargs -P "$jobs" -I{} bash -c \
    'run {} '"$amount"' "$root/build-fuzz/corpus/{}" > "$root/build-fuzz/logs/{}.txt" 2>&1 \
       || touch "$root/build-fuzz/logs/{}.failed"' || true
  status=0
  for target in $(targets); do
    if [ -e "build-fuzz/logs/$target.failed" ]; then
      echo "fuzz: $target failed (build-fuzz/logs/$target.txt; the input is in build-fuzz/findings/$target):"
      grep -v "^INFO:\|^#" "build-fuzz/logs/$target.txt" | head -40
      status=1
    fi
  done
  [ "$status" -eq 0 ] && echo "fuzz: $(targets | wc -l) targets, ${amount} s each: no failure"
  exit "$status"
fi

if ! targets | grep -qx "$mode"; then
  echo "fuzz: no target $mode; --list gives them" >&2
  exit 2
fi
run "$mode" $((amount * 60)) "$root/build-fuzz/corpus/$mode"
