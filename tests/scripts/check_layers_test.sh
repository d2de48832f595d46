#!/usr/bin/env bash
# The layering check on a small tree of its own: every forbidden include is
# named by file and line, the allowed ones pass, and the status tells which.
#   bash tests/scripts/check_layers_test.sh <source folder>
set -eu
source_dir="$(cd "${1:?usage: check_layers_test.sh <source folder>}" && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts"
cp "$source_dir/scripts/check_layers.sh" "$tree/scripts/"
put() { mkdir -p "$(dirname "$tree/$1")"; printf '%b' "$2" > "$tree/$1"; }

# Allowed: each library on what lies below it, the engine's top-level
# headers, standard headers, and tools and bench on anything.
put platform/folders.cpp '#include "platform/folders.h"\n#include <unistd.h>\n'
put engine/core/engine.cpp '#include "engine/core/engine.h"\n#include "platform/folders.h"\n#include <SDL2/SDL.h>\n'
put framework/core/a.cpp '#include "engine/hge.h"\n#include "platform/sync.h"\n#include <vector>\n'
put framework/shell/a.cpp '#include "framework/services/x.h"\n#include "framework/core/y.h"\n'
put game/modes/sort/a.cpp '#include "game/modes/sort/b.h"\n#include "game/modes/tutorial/t.h"\n#include "framework/shell/s.h"\n'
put game/screens/a.cpp '#include "game/modes/sort/a.h"\n#include "game/modes/mini/m.h"\n'
put app/main.cpp '#include "game/app/application.h"\n'
put tools/lib/a.cpp '#include "engine/graphics/image_decode.h"\n#include <png.h>\n'
put bench/b.cpp '#include "engine/headless/recorder.h"\n'
if ! out=$(bash "$tree/scripts/check_layers.sh"); then
  echo "the allowed tree was refused:"; echo "$out"; exit 1
fi
[ "$out" = "check_layers: 0 violations" ] || { echo "unexpected: $out"; exit 1; }

# Forbidden, one of each kind.
put platform/window.cpp '// forwards\n#include "engine/engine_services.h"\n'
put framework/core/b.cpp '#include "framework/services/game_manager.h"\n'
put framework/services/b.cpp '#include "engine/resources/resources.h"\n#include "SDL.h"\n'
put game/core/b.cpp '#include <vector>\n  #  include <sys/stat.h>\n#include "tests/support/temp_dir.h"\n#include "tools/writers/png_writer.h"\n'
put game/modes/sell/b.cpp '#include "game/modes/sort/a.h"\n#include "game/screens/s.h"\n'
put game/modes/loose.cpp '#include "framework/core/x.h"\n'
expected='framework/core/b.cpp:1: "framework/services/game_manager.h": framework/core may not use framework/services, which lies above it
framework/services/b.cpp:1: "engine/resources/resources.h" is inside the engine: above it, use its top-level headers (engine/*.h)
framework/services/b.cpp:2: "SDL.h" is a system or codec header: it belongs in engine/, platform/, tools/, bench/ or tests/
game/core/b.cpp:2: <sys/stat.h> is a system or codec header: it belongs in engine/, platform/, tools/, bench/ or tests/
game/core/b.cpp:3: "tests/support/temp_dir.h": the product does not include tests
game/core/b.cpp:4: "tools/writers/png_writer.h" is not in a library game/core may use
game/modes/loose.cpp:1: the file lies outside every library folder
game/modes/sell/b.cpp:1: "game/modes/sort/a.h": the mode game/modes/sell may not use another mode (game/modes/sort)
game/modes/sell/b.cpp:2: "game/screens/s.h": game/modes/sell may not use game/screens, which lies above it
platform/window.cpp:2: "engine/engine_services.h": platform may not use engine, which lies above it
check_layers: 10 violations'
if out=$(bash "$tree/scripts/check_layers.sh"); then
  echo "the forbidden tree passed:"; echo "$out"; exit 1
fi
if [ "$out" != "$expected" ]; then
  echo "expected:"; echo "$expected"; echo "got:"; echo "$out"; exit 1
fi
echo "check_layers_test: passed"
