// Writes 32-bit pictures as JPEG (baseline, through libjpeg) and BMP files
// (24-bit, or 32-bit with alpha), the other formats the engine decodes.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

// `argb` holds width x height words 0xAARRGGBB, rows from the top. JPEG
// keeps no alpha; quality 1 to 100. False for an empty size or when the
// encoder refuses.
bool EncodeJpeg(const uint32_t* argb, int width, int height, int quality, std::string& out);
// A BMP of 32 bits per pixel when any pixel is not opaque, else 24.
bool EncodeBmp(const uint32_t* argb, int width, int height, std::string& out);

}  // namespace tools
