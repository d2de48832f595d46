// Turns the bytes of a PNG, JPEG or BMP file into 0xAARRGGBB pixels.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/hge.h"

namespace engine::graphics {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;  // rows top first, `width` pixels apart
};

// The format is recognised from its signature: PNG, JPEG or BMP. Anything
// else, and a picture whose declared size passes 16384 pixels a side or 16M
// pixels, is refused before any decoder sees it; false also when the data
// does not decode.
bool decodeImage(const void* data, size_t size, DecodedImage& out);

}  // namespace engine::graphics
