#!/usr/bin/env bash
# Checks that the product code includes only what its library may use, and
# names file and line of every include that breaks the order:
#
#   platform <- engine <- framework/core <- framework/services <- framework/shell
#   <- game/core <- game/modes/tutorial <- game/modes/<mode> (never another
#   mode) <- game/screens <- game/app <- app
#
# Above the engine only its top-level headers (engine/*.h) are used; its
# subfolders are its own. tools/ and bench/ may use any library. Nothing of
# the product includes tests/. SDL, GL, OpenAL, POSIX and codec headers stay
# in engine/, platform/, tools/, bench/ and the tests (which this check does
# not read).
#
#   bash scripts/check_layers.sh          exit status 0 when nothing is found
set -eu
cd "$(dirname "$0")/.."

files=$(find platform engine framework game app tools bench -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) 2>/dev/null | LC_ALL=C sort)
if [ -z "$files" ]; then
  echo "check_layers: no source files found" >&2
  exit 1
fi

# shellcheck disable=SC2086
awk '
# The library a path belongs to, and its place in the order; "" outside them.
function unit(path,    parts, n) {
  n = split(path, parts, "/")
  if (parts[1] == "platform" || parts[1] == "engine" || parts[1] == "app" ||
      parts[1] == "tools" || parts[1] == "bench" || parts[1] == "tests") return parts[1]
  if (parts[1] == "framework" && n >= 3 &&
      (parts[2] == "core" || parts[2] == "services" || parts[2] == "shell")) return parts[1] "/" parts[2]
  if (parts[1] == "game" && n >= 3 && (parts[2] == "core" || parts[2] == "screens" || parts[2] == "app"))
    return parts[1] "/" parts[2]
  if (parts[1] == "game" && n >= 4 && parts[2] == "modes") return "game/modes/" parts[3]
  return ""
}
function rank(u) {
  if (u == "platform") return 0
  if (u == "engine") return 1
  if (u == "framework/core") return 2
  if (u == "framework/services") return 3
  if (u == "framework/shell") return 4
  if (u == "game/core") return 5
  if (u == "game/modes/tutorial") return 6
  if (u ~ /^game\/modes\//) return 7
  if (u == "game/screens") return 8
  if (u == "game/app") return 9
  if (u == "app") return 10
  return -1
}
# A folder of our own that a quoted include may name.
function ours(path) { return path ~ /^(platform|engine|framework|game|app|tools|bench|tests)\// }
# SDL, GL, OpenAL, POSIX and codec headers.
function system_only(h) {
  return h ~ /^SDL/ || h ~ /^(GL|GLES[0-9]*|EGL|KHR|AL|X11|sys|netinet|arpa)\// ||
         h ~ /^(unistd|fcntl|signal|pthread|dlfcn|spawn|dirent|execinfo|poll|termios|pwd|grp|sched|semaphore|netdb|libgen|fnmatch|glob|syslog|utime|strings|aio|mqueue|ucontext|wordexp|regex)\.h$/ ||
         h ~ /^(png|pngconf|zlib|zip|zipconf|openjpeg|gif_lib|jpeglib|opus)\.h$/ ||
         h ~ /^(vorbis|ogg|theora|opus|openjpeg-[0-9.]*)\//
}
function report(message) {
  printf "%s:%d: %s\n", FILENAME, FNR, message
  ++violations
}
BEGIN { violations = 0 }
FNR == 1 {
  file_unit = unit(FILENAME)
  if (file_unit == "" && FILENAME ~ /^(framework|game)\//)
    report("the file lies outside every library folder")
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
  line = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
  quoted = substr(line, 1, 1) == "\""
  header = substr(line, 2)
  sub(/[">].*$/, "", header)
  product = file_unit != "tools" && file_unit != "bench" && file_unit != ""
  system_rule = FILENAME ~ /^(framework|game|app)\//
  if (!quoted || !ours(header)) {
    if (system_rule && system_only(header)) {
      shown = quoted ? "\"" header "\"" : "<" header ">"
      report(shown " is a system or codec header: it belongs in engine/, platform/, tools/, bench/ or tests/")
    }
    next
  }
  target = unit(header)
  if (target == "tests") {
    report("\"" header "\": the product does not include tests")
    next
  }
  if (!product) next
  if (target == "" || target == "tools" || target == "bench") {
    report("\"" header "\" is not in a library " file_unit " may use")
    next
  }
  if (rank(target) > rank(file_unit)) {
    report("\"" header "\": " file_unit " may not use " target ", which lies above it")
    next
  }
  if (rank(target) == 7 && rank(file_unit) == 7 && target != file_unit) {
    report("\"" header "\": the mode " file_unit " may not use another mode (" target ")")
    next
  }
  if (target == "engine" && file_unit != "engine" && header ~ /^engine\/[^\/]+\//)
    report("\"" header "\" is inside the engine: above it, use its top-level headers (engine/*.h)")
}
END {
  printf "check_layers: %d violation%s\n", violations, violations == 1 ? "" : "s"
  exit violations > 0 ? 1 : 0
}
' $files
