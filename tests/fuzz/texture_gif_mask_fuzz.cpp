// A texture's GIF mask alone: the grey levels of its first frame.
#include "platform/gif_mask.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::gif::GreyLevels levels;
  if (platform::gif::DecodeGreyLevels(data, size, levels)) {
    for (int y = 0; y < levels.height; ++y) levels.at(levels.width - 1, y);
  }
  return 0;
}
