// Writes GIF alpha masks: one frame of palette indices, by default over a
// palette of 256 greys so that each index is its own grey level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct GifMaskOptions {
  int left = 0;  // the frame's place on the logical screen
  int top = 0;
  int screenWidth = 0;   // 0: the frame's right edge
  int screenHeight = 0;  // 0: the frame's bottom edge
  int background = 0;    // palette index of the uncovered screen
  bool interlace = false;
  bool localMap = false;  // the palette as the frame's own map instead of the global one
  // 0xRRGGBB colours, padded to a power of two; empty: 256 greys.
  std::vector<uint32_t> palette;
};

// `indices` holds width x height palette indices, rows from the top.
bool EncodeGifMask(const uint8_t* indices, int width, int height, const GifMaskOptions& options,
                   std::string& out);

}  // namespace tools
