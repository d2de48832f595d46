// A PNG texture as the engine loads it from memory: its decoder chosen by
// the signature, the declared size checked first. (The seeds are PNG
// files; any other bytes must be refused.)
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HGE* const hge = fuzzsupport::Engine();
  const HTEXTURE texture = hge->Texture_LoadFromMemory(data, static_cast<DWORD>(size));
  if (texture) hge->Texture_Free(texture);
  return 0;
}
