// The game's "gamedata.bin" as its store reads it from memory: only a file read
// whole replaces what the store holds.
#include "game/core/data/game_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  CGameData store;
  CMemoryInputStream in(data, size);
  store.Load(in);
  return 0;
}
