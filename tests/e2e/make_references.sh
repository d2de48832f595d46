#!/usr/bin/env bash
# Makes the reference frames of the offscreen GL run of the sample flow:
#   bash tests/e2e/make_references.sh <build folder>
# It runs the capture test in its writing mode, which stores the captured
# frames in tests/e2e/references/ instead of comparing them. Look at
# every picture before committing it: a reference changes only on purpose.
set -eu
build="$(cd "${1:?usage: make_references.sh <build folder>}" && pwd)"
cmake --build "$build" --target trovella sampledata e2e_tests
repo="$(cd "$(dirname "$0")/../.." && pwd)"
env TROVELLA_WRITE_REFERENCES=1 SDL_VIDEODRIVER=offscreen \
  LSAN_OPTIONS="suppressions=$repo/tests/lsan.supp" "$build/tests/e2e_tests" \
  --gtest_filter='SampleCapture.*'
