// A JPEG-2000 texture with its GIF mask, as the texture loader makes it. The
// input holds both: a little-endian 32-bit length, that many bytes of the
// ".jp2" file, then the mask (none when nothing follows).
#include <algorithm>

#include "framework/services/resources/texture_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HGE* const hge = fuzzsupport::Engine();
  if (size < 4) return 0;
  const size_t declared = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                          static_cast<size_t>(data[2]) << 16 | static_cast<size_t>(data[3]) << 24;
  const size_t colourSize = std::min(declared, size - 4);
  const uint8_t* colour = data + 4;
  const uint8_t* mask = colour + colourSize;
  const size_t maskSize = size - 4 - colourSize;
  const HTEXTURE texture = ZQ::HGENS::LoadJpeg2000Texture(
      colour, colourSize, maskSize > 0 ? mask : nullptr, maskSize, "Texture\\0.jp2");
  if (texture) hge->Texture_Free(texture);
  return 0;
}
