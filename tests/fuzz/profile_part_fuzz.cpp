// The profile part of the settings file, after the framework's four values:
// the data version and the whole profile store, as the game reads it.
#include "game/core/data/profile_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::Engine();
  CMemoryInputStream in(data, size);
  ReadProfilePart(in);
  return 0;
}
