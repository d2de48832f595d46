#!/usr/bin/env bash
# Makes the reference frames of the offscreen GL runs of the sample:
#   bash tests/e2e/make_references.sh <build folder> [route]
# It runs the capture test in its writing mode, which stores the captured
# frames in tests/e2e/references/ (one picture a screen, named in the test's
# routes) instead of comparing them; with a route name ("menus"), only that
# route's. Look at every picture before committing it: a reference changes
# only on purpose.
set -eu
build="$(cd "${1:?usage: make_references.sh <build folder> [route]}" && pwd)"
route="${2:-*}"
cmake --build "$build" -j8 --target trovella sampledata e2e_tests
repo="$(cd "$(dirname "$0")/../.." && pwd)"
env TROVELLA_WRITE_REFERENCES=1 SDL_VIDEODRIVER=offscreen \
  MESA_GL_VERSION_OVERRIDE=3.3 MESA_GLSL_VERSION_OVERRIDE=330 \
  LSAN_OPTIONS="suppressions=$repo/tests/lsan.supp" "$build/tests/e2e_tests" \
  --gtest_filter="Screens/SampleCapture.*/$route"
