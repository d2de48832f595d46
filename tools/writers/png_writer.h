// Writes 32-bit pictures as PNG files (8-bit RGBA), for textures and tests.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

// `argb` holds width x height words 0xAARRGGBB, rows from the top.
// False for an empty size or when libpng refuses.
bool EncodePng(const uint32_t* argb, int width, int height, std::string& out);
bool SavePng(const std::string& path, const uint32_t* argb, int width, int height);

}  // namespace tools
