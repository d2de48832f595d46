/*
 * Turns a decoded luma and chroma picture into opaque 32-bit pixels in the caller's buffer.
 * ConvertVideoFrame limits the area to what source and target both hold, finds the plane rows
 * through Row and hands each pixel's three samples to VideoPixel, which uses Channel to keep the
 * results within a byte. Nothing is kept between calls.
 */
#include "game/screens/video_frame.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

int Channel(float value) {
  // The conversion to int truncates toward zero.
  return std::clamp(static_cast<int>(value), 0, 255);
}

const uint8_t* Row(const platform::ogg_theora::Plane& plane, int row) {
  return plane.data + static_cast<std::ptrdiff_t>(row) * plane.stride;
}

}  // namespace

// Luma 16 with neutral chroma 128 gives 0xFF000000; luma 235 gives 1.164 * 219 = 254.9, cut to
// 254, so 0xFFFEFEFE.
uint32_t VideoPixel(int y, int cb, int cr) {
  const float luma = 1.164f * static_cast<float>(y - 16);
  const float blue = static_cast<float>(cb - 128);
  const float red = static_cast<float>(cr - 128);
  const int r = Channel(luma + 1.596f * red);
  const int g = Channel(luma - 0.813f * red - 0.391f * blue);
  const int b = Channel(luma + 2.018f * blue);
  return kOpaque | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

void ConvertVideoFrame(const platform::ogg_theora::Picture& picture, int frameWidth,
                       int frameHeight, const SVideoTarget& target) {
  const platform::ogg_theora::Plane& luma = picture.planes[0];
  const platform::ogg_theora::Plane& cb = picture.planes[1];
  const platform::ogg_theora::Plane& cr = picture.planes[2];
  if (!target.pixels || !luma.data || !cb.data || !cr.data) return;
  // Even index 0 would lie outside an empty chroma plane.
  if (cb.width <= 0 || cb.height <= 0 || cr.width <= 0 || cr.height <= 0) return;
  // The pitch counts too, so a row never runs into the next one.
  const int width = std::min({frameWidth, luma.width, target.width, target.pitch});
  const int height = std::min({frameHeight, luma.height, target.height});
  for (int y = 0; y < height; ++y) {
    const uint8_t* lumaRow = Row(luma, y);
    // 64-bit products: sizes up to the codec's 20 bits cannot overflow.
    const uint8_t* cbRow = Row(cb, static_cast<int>(int64_t{y} * cb.height / luma.height));
    const uint8_t* crRow = Row(cr, static_cast<int>(int64_t{y} * cr.height / luma.height));
    uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
    for (int x = 0; x < width; ++x) {
      // x stays below luma.width, so the index stays below cb.width: with widths 640 and 320, x =
      // 639 gives 319.
      const auto cbX = static_cast<std::ptrdiff_t>(int64_t{x} * cb.width / luma.width);
      const auto crX = static_cast<std::ptrdiff_t>(int64_t{x} * cr.width / luma.width);
      out[x] = VideoPixel(lumaRow[x], cbRow[cbX], crRow[crX]);
    }
  }
}
