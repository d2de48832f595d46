// Grey levels of a GIF picture held in memory, used as a texture's alpha mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gif {

// Limits checked against the file's sizes before giflib allocates anything.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 24;       // per frame and for the canvas
constexpr int64_t kMaxTotalPixels = int64_t{1} << 26;  // all frames together

struct GreyLevels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> levels;  // width x height, rows from the top

  uint8_t at(int x, int y) const { return levels[static_cast<size_t>(y) * width + x]; }
};

// The grey level of a palette colour: a grey colour (r = g = b) gives its
// value, any other (77 r + 150 g + 29 b + 128) / 256.
uint8_t Luminance(uint8_t r, uint8_t g, uint8_t b);

// Decodes frame 0 onto the logical screen (the frame's extent when the screen
// size is 0): the frame lands at its Left/Top, its colours come from its
// local colour map, else the global one; the rest of the canvas takes the
// background colour (0 without a global map). Transparency is ignored.
// False for data that is no GIF, is damaged or too large, has no frame, or has
// no colour map.
bool DecodeGreyLevels(const void* data, size_t size, GreyLevels& out);

}  // namespace platform::gif
