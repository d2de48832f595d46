// The conversion of decoded pictures into texture pixels, on synthetic
// planes: exact colours, the chroma layouts, negative strides, and the area
// the conversion may write.
#include "game/screens/video_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

namespace ot = platform::ogg_theora;

// One plane's samples, stored with `pad` unused bytes after each row and,
// when `bottomUp`, the last row first in memory with a negative stride.
struct PlaneStore {
  std::vector<uint8_t> bytes;
  ot::Plane plane;

  PlaneStore(int width, int height, int pad, bool bottomUp, uint8_t (*sample)(int x, int y)) {
    const int pitch = width + pad;
    bytes.assign(static_cast<size_t>(pitch) * height, 0xEE);
    for (int y = 0; y < height; ++y) {
      const int row = bottomUp ? height - 1 - y : y;
      for (int x = 0; x < width; ++x) bytes[static_cast<size_t>(row) * pitch + x] = sample(x, y);
    }
    plane.width = width;
    plane.height = height;
    plane.stride = bottomUp ? -pitch : pitch;
    plane.data = bytes.data() + (bottomUp ? static_cast<size_t>(height - 1) * pitch : 0);
  }
};

uint8_t LumaAt(int x, int y) { return static_cast<uint8_t>(30 + 20 * x + 50 * y); }
uint8_t CbAt(int x, int y) { return static_cast<uint8_t>(60 + 40 * x + 25 * y); }
uint8_t CrAt(int x, int y) { return static_cast<uint8_t>(200 - 30 * x - 45 * y); }

// A picture of luma width x height and chroma cw x ch.
struct Synthetic {
  PlaneStore luma, cb, cr;
  ot::Picture picture;

  Synthetic(int width, int height, int cw, int ch, bool bottomUp = false)
      : luma(width, height, 3, bottomUp, LumaAt),
        cb(cw, ch, 5, bottomUp, CbAt),
        cr(cw, ch, 1, bottomUp, CrAt) {
    picture.planes[0] = luma.plane;
    picture.planes[1] = cb.plane;
    picture.planes[2] = cr.plane;
  }
};

TEST(VideoFrame, ColoursConvertExactly) {
  struct Case {
    int y, cb, cr;
    uint32_t argb;
  };
  const Case cases[] = {
      {16, 128, 128, 0xFF000000u},   // black
      {235, 128, 128, 0xFFFEFEFEu},  // 1.164 x 219 = 254.9, truncated
      {255, 128, 128, 0xFFFFFFFFu},  // clamped
      {81, 90, 240, 0xFFFE0000u},    // green and blue below 0
      {100, 150, 60, 0xFF00908Eu},   // red below 0
      {0, 0, 0, 0xFF008700u},        // green from both chroma far below 128
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VideoPixel(c.y, c.cb, c.cr), c.argb) << c.y << " " << c.cb << " " << c.cr;
    // The same through a one-pixel picture.
    std::vector<uint8_t> samples = {static_cast<uint8_t>(c.y), static_cast<uint8_t>(c.cb),
                                    static_cast<uint8_t>(c.cr)};
    ot::Picture picture;
    for (int p = 0; p < 3; ++p) picture.planes[p] = {&samples[p], 1, 1, 1};
    uint32_t pixel = 0;
    ConvertVideoFrame(picture, 1, 1, {&pixel, 1, 1, 1});
    EXPECT_EQ(pixel, c.argb);
  }
}

TEST(VideoFrame, EachLayoutSamplesItsOwnChromaAlongEachPlanesStride) {
  struct Case {
    const char* name;
    int cw, ch;  // chroma size for a 4 x 4 luma plane
    bool bottomUp;
  };
  const Case cases[] = {
      {"4:2:0", 2, 2, false}, {"4:2:0 bottom-up", 2, 2, true}, {"4:2:2", 2, 4, false},
      {"4:4:4", 4, 4, false}, {"4:4:4 bottom-up", 4, 4, true},
  };
  for (const Case& c : cases) {
    const Synthetic input(4, 4, c.cw, c.ch, c.bottomUp);
    // A texture of 8 x 8: rows 8 pixels apart.
    std::vector<uint32_t> texture(64, 0);
    ConvertVideoFrame(input.picture, 4, 4, {texture.data(), 8, 8, 8});
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int cx = x * c.cw / 4, cy = y * c.ch / 4;
        const uint32_t expected =
            x < 4 && y < 4 ? VideoPixel(LumaAt(x, y), CbAt(cx, cy), CrAt(cx, cy)) : 0u;
        EXPECT_EQ(texture[static_cast<size_t>(y) * 8 + x], expected)
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(VideoFrame, WorkStopsAtTheSmallestOfFramePlanesAndTarget) {
  struct Case {
    const char* name;
    int frameWidth, frameHeight;  // for 4 x 4 planes
    int targetWidth, targetHeight;
    int writtenWidth, writtenHeight;
  };
  const Case cases[] = {
      {"frame", 3, 2, 8, 8, 3, 2},
      {"planes", 6, 7, 8, 8, 4, 4},
      {"target", 4, 4, 2, 3, 2, 3},
      {"nothing", 0, 4, 8, 8, 0, 0},
  };
  const Synthetic input(4, 4, 2, 2);
  for (const Case& c : cases) {
    // The target's rows are a pitch of 8 apart in a buffer of 8 x 8.
    std::vector<uint32_t> buffer(64, 0);
    ConvertVideoFrame(input.picture, c.frameWidth, c.frameHeight,
                      {buffer.data(), c.targetWidth, c.targetHeight, 8});
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool written = x < c.writtenWidth && y < c.writtenHeight;
        EXPECT_EQ(buffer[static_cast<size_t>(y) * 8 + x] != 0, written)
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
