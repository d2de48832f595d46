// The conversion of a decoded video picture into texture pixels.
#pragma once

#include <cstdint>

#include "platform/ogg_theora.h"

// The pixels of a locked texture: rows `pitch` pixels apart.
struct SVideoTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// Writes the picture's top-left frameWidth x frameHeight pixels into the
// target as 0xFFRRGGBB (BT.601 studio range, each channel truncated toward
// zero and clamped to 0..255). Chroma is sampled at (x * chroma width /
// luma width, y * chroma height / luma height), so 4:2:0, 4:2:2 and 4:4:4
// pictures all stay inside their planes; rows follow each plane's own
// (possibly negative) stride. Work stops at the smallest of the frame, the
// planes and the target; nothing outside that area is written.
void ConvertVideoFrame(const platform::ogg_theora::Picture& picture, int frameWidth,
                       int frameHeight, const SVideoTarget& target);

// One pixel of the conversion.
uint32_t VideoPixel(int y, int cb, int cr);
