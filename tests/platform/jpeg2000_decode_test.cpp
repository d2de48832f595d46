/*
 * Writes JPEG 2000 files with the tool writer, opens them from memory and checks the decoded
 * 32-bit ARGB words, the reported picture information and the error codes. DecodeAll runs the
 * usual order of calls: OpenMemory, GetInfo, Decode, Close. Tests that need the image between
 * those steps call them directly. Pattern makes the source pixels, and Expected works out what
 * should remain of them for a given number of components.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/jpeg2000.h"
#include "tools/writers/jpeg2000_writer.h"
#include "tools/writers/png_writer.h"

namespace j2k = platform::jpeg2000;

namespace {

// A picture whose every channel differs from pixel to pixel and from the others.
std::vector<uint32_t> Pattern(int width, int height) {
  std::vector<uint32_t> argb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask wraps each channel into a byte, including blue once its int value turns negative.
      // Pixel (1, 0) gets a = 42, r = 53, g = 113, b = 226, so the word is 0x2A3571E2.
      const uint32_t a = (x * 37 + y * 11 + 5) & 0xFF, r = (x * 53 + y * 7) & 0xFF;
      const uint32_t g = (x * 13 + y * 71 + 100) & 0xFF, b = (255 - x * 29 - y * 3) & 0xFF;
      argb.push_back(a << 24 | r << 16 | g << 8 | b);
    }
  }
  return argb;
}

// What the decoder delivers for a file made from `p` with that many components.
uint32_t Expected(uint32_t p, int components) {
  const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  // One or two components are grey, taken from red and repeated in all three colours. Alpha
  // survives only with two or four components; otherwise the pixel is opaque.
  switch (components) {
    case 1: return 0xFF000000u | r << 16 | r << 8 | r;
    case 2: return a << 24 | r << 16 | r << 8 | r;
    case 3: return 0xFF000000u | r << 16 | g << 8 | b;
    default: return p;
  }
}

std::string Encode(const tools::J2kPicture& picture, tools::J2kFormat format, int resolutions = 0) {
  std::string bytes;
  EXPECT_TRUE(tools::EncodeJpeg2000(picture, format, bytes, resolutions));
  return bytes;
}

// Opens and decodes; the pixels are copied out before the image is closed.
int DecodeAll(const std::string& bytes, j2k::Info& info, std::vector<uint32_t>& pixels) {
  j2k::Image* image = j2k::OpenMemory(bytes.data(), bytes.size());
  // When opening fails there is no image to ask, so the reason comes from LastError. Callers thus
  // get one code for either stage.
  if (!image) return j2k::LastError();
  EXPECT_EQ(j2k::GetInfo(image, info), j2k::kOk);
  uint32_t* data = nullptr;
  size_t size = 0;
  int pitch = 0;
  const int code = j2k::Decode(image, data, size, pitch);
  if (code == j2k::kOk) {
    // The pitch is in bytes and rows carry no padding: a 7 x 5 picture has a pitch of 28 and a
    // size of 140.
    EXPECT_EQ(pitch, info.width * 4);
    EXPECT_EQ(size, static_cast<size_t>(pitch) * info.height);
    // The size counts bytes, while the pointer steps over 4-byte words, hence the division.
    pixels.assign(data, data + size / 4);
  }
  j2k::Close(image);
  return code;
}

// One parameter set: how the file is wrapped and how many components it stores.
struct RoundTrip {
  tools::J2kFormat format;
  int components;
};

class Jpeg2000RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(Jpeg2000RoundTrip, DecodesLosslessPictureToArgbWords) {
  const auto [format, components] = GetParam();
  const int width = 7, height = 5;
  const std::vector<uint32_t> argb = Pattern(width, height);
  const std::string bytes =
      Encode(tools::PictureFromArgb(argb.data(), width, height, components), format);

  j2k::Info info;
  std::vector<uint32_t> pixels;
  ASSERT_EQ(DecodeAll(bytes, info, pixels), j2k::kOk);
  EXPECT_EQ(info.width, width);
  EXPECT_EQ(info.height, height);
  EXPECT_EQ(info.components, components);
  EXPECT_EQ(info.precision, 8);
  // The container flag must be set for a JP2 file and clear for a bare codestream.
  EXPECT_EQ(info.container, format == tools::J2kFormat::Jp2);
  // This has to stop the test on failure, since the loop below indexes pixels by the length of
  // argb.
  ASSERT_EQ(pixels.size(), argb.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    ASSERT_EQ(pixels[i], Expected(argb[i], components)) << "pixel " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(FormatsAndComponents, Jpeg2000RoundTrip,
                         testing::Values(RoundTrip{tools::J2kFormat::Jp2, 1},
                                         RoundTrip{tools::J2kFormat::Jp2, 2},
                                         RoundTrip{tools::J2kFormat::Jp2, 3},
                                         RoundTrip{tools::J2kFormat::Jp2, 4},
                                         RoundTrip{tools::J2kFormat::Codestream, 1},
                                         RoundTrip{tools::J2kFormat::Codestream, 3},
                                         RoundTrip{tools::J2kFormat::Codestream, 4}));

// Samples are stretched over the full range 0 to 255, not merely shifted. With 4 bits, 8 becomes 8
// * 255 / 15 = 136; with 16 bits, 32768 gives 127.5 and rounds to 128. Signed 8-bit samples are
// first moved up by 128, so -1 becomes 127.
TEST(Jpeg2000Decode, ScalesOtherPrecisionsAndSignedSamplesToEightBits) {
  struct Case {
    int precision;
    bool isSigned;
    std::vector<int32_t> samples;
    std::vector<uint8_t> grey;
  };
  const Case cases[] = {
      {16, false, {0, 65535, 32768, 257}, {0, 255, 128, 1}},
      {4, false, {0, 15, 8, 1}, {0, 255, 136, 17}},
      {8, true, {-128, 127, 0, -1}, {0, 255, 128, 127}},
  };
  for (const Case& c : cases) {
    tools::J2kPicture picture;
    picture.width = 2;
    picture.height = 2;
    tools::J2kComponent component;
    component.precision = c.precision;
    component.isSigned = c.isSigned;
    component.samples = c.samples;
    picture.components.push_back(component);
    j2k::Info info;
    std::vector<uint32_t> pixels;
    ASSERT_EQ(DecodeAll(Encode(picture, tools::J2kFormat::Codestream), info, pixels), j2k::kOk)
        << "precision " << c.precision;
    // A single component decodes to opaque grey, so the same value is expected in red, green and
    // blue.
    for (int i = 0; i < 4; ++i) {
      const uint32_t v = c.grey[i];
      EXPECT_EQ(pixels[i], 0xFF000000u | v << 16 | v << 8 | v)
          << "precision " << c.precision << " signed " << c.isSigned << " sample " << i;
    }
  }
}

// The first component has full size and the other two store one sample for each 2 x 2 block. The
// decoder must repeat those samples over their blocks without blending neighbours.
TEST(Jpeg2000Decode, SubsampledComponentsAreScaledToThePicture) {
  const int width = 7, height = 5;
  tools::J2kPicture picture;
  picture.width = width;
  picture.height = height;
  for (int c = 0; c < 3; ++c) {
    tools::J2kComponent component;
    component.dx = component.dy = c == 0 ? 1 : 2;
    // Sizes round up for odd pictures: 7 / 2 gives 4 columns and 5 / 2 gives 3 rows, so the last
    // column and row have samples of their own.
    const int w = c == 0 ? width : 4, h = c == 0 ? height : 3;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) component.samples.push_back((c * 80 + x * 20 + y * 9) & 0xFF);
    }
    picture.components.push_back(component);
  }
  j2k::Info info;
  std::vector<uint32_t> pixels;
  ASSERT_EQ(DecodeAll(Encode(picture, tools::J2kFormat::Jp2), info, pixels), j2k::kOk);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t r = (x * 20 + y * 9) & 0xFF;
      // Integer division finds the block's sample. Pixel (6, 4) uses sample (3, 2), so green is 80
      // + 60 + 18 = 158.
      const uint32_t g = (80 + (x / 2) * 20 + (y / 2) * 9) & 0xFF;
      const uint32_t b = (160 + (x / 2) * 20 + (y / 2) * 9) & 0xFF;
      EXPECT_EQ(pixels[y * width + x], 0xFF000000u | r << 16 | g << 8 | b) << x << "," << y;
    }
  }
}

TEST(Jpeg2000Decode, ReportsResolutionLevelsAndTheirSizes) {
  const std::vector<uint32_t> argb = Pattern(9, 6);
  const std::string bytes =
      Encode(tools::PictureFromArgb(argb.data(), 9, 6, 3), tools::J2kFormat::Jp2, 3);
  j2k::Image* image = j2k::OpenMemory(bytes.data(), bytes.size());
  ASSERT_NE(image, nullptr);
  j2k::Info info;
  ASSERT_EQ(j2k::GetInfo(image, info), j2k::kOk);
  // Three levels are numbered 0 to 2, with 0 the full size. Each step halves and rounds up: 9, 5,
  // 3 across and 6, 3, 2 down. Numbers outside that range are refused.
  EXPECT_EQ(info.resolutionLevels, 3);
  int w = 0, h = 0;
  ASSERT_EQ(j2k::GetResolutionSize(image, 0, w, h), j2k::kOk);
  EXPECT_EQ(w, 9);
  EXPECT_EQ(h, 6);
  ASSERT_EQ(j2k::GetResolutionSize(image, 2, w, h), j2k::kOk);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_NE(j2k::GetResolutionSize(image, 3, w, h), j2k::kOk);
  EXPECT_NE(j2k::GetResolutionSize(image, -1, w, h), j2k::kOk);

  // A second decode hands out the same pixels.
  uint32_t* first = nullptr;
  uint32_t* second = nullptr;
  size_t size = 0;
  int pitch = 0;
  ASSERT_EQ(j2k::Decode(image, first, size, pitch), j2k::kOk);
  ASSERT_EQ(j2k::Decode(image, second, size, pitch), j2k::kOk);
  // The pointers are compared, not the contents: the buffer stays with the image, and a repeated
  // decode must not replace it while a caller may still hold the first pointer.
  EXPECT_EQ(first, second);
  j2k::Close(image);
}

TEST(Jpeg2000Decode, RefusesDataThatIsNotJpeg2000) {
  const uint32_t pixel = 0xFF112233;
  std::string png;
  ASSERT_TRUE(tools::EncodePng(&pixel, 1, 1, png));
  // Covers no data, data too short to recognise, a valid file of another format, and bytes without
  // any signature.
  const std::string inputs[] = {"", "\xFF\x4F", png, std::string(64, '\0')};
  for (const std::string& input : inputs) {
    EXPECT_EQ(j2k::OpenMemory(input.data(), input.size()), nullptr);
    EXPECT_EQ(j2k::LastError(), j2k::kNotJpeg2000);
  }
  EXPECT_EQ(j2k::OpenMemory(nullptr, 10), nullptr);
}

TEST(Jpeg2000Decode, DamagedFilesFailWithACodeAndText) {
  const std::vector<uint32_t> argb = Pattern(16, 16);
  const std::string good =
      Encode(tools::PictureFromArgb(argb.data(), 16, 16, 4), tools::J2kFormat::Codestream);

  // Signature kept, header cut short.
  const std::string header = good.substr(0, 20);
  EXPECT_EQ(j2k::OpenMemory(header.data(), header.size()), nullptr);
  EXPECT_EQ(j2k::LastError(), j2k::kBadHeader);

  // The header reads, the coded data ends early.
  const std::string truncated = good.substr(0, good.size() * 2 / 3);
  j2k::Image* image = j2k::OpenMemory(truncated.data(), truncated.size());
  ASSERT_NE(image, nullptr);
  uint32_t* pixels = nullptr;
  size_t size = 0;
  int pitch = 0;
  const int code = j2k::Decode(image, pixels, size, pitch);
  EXPECT_EQ(code, j2k::kDecodeFailed);
  EXPECT_STRNE(j2k::ErrorText(code), "");
  j2k::Close(image);
}

TEST(Jpeg2000Decode, RefusesPicturesAboveTheSizeLimitsBeforeDecoding) {
  const std::vector<uint32_t> argb = Pattern(4, 4);
  std::string bytes =
      Encode(tools::PictureFromArgb(argb.data(), 4, 4, 1), tools::J2kFormat::Codestream);
  // SIZ marker: Xsiz at 8, Ysiz at 12, XTsiz at 24, YTsiz at 28 (big-endian), one tile.
  auto put = [&](size_t at, uint32_t v) {
    // Writes the highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  struct Case {
    uint32_t width, height;
  };
  // The first case has one very long side but only 80,000 pixels; the second has moderate sides
  // but 25,000,000 pixels. Both the side length and the area therefore have to be checked.
  for (const Case c : {Case{20000, 4}, Case{5000, 5000}}) {
    put(8, c.width);
    put(12, c.height);
    // The tile size follows the picture size, so the file still describes a single tile and is
    // refused for its size, not for its number of tiles.
    put(24, c.width);
    put(28, c.height);
    EXPECT_EQ(j2k::OpenMemory(bytes.data(), bytes.size()), nullptr) << c.width << "x" << c.height;
    EXPECT_EQ(j2k::LastError(), j2k::kTooLarge);
  }
}

// A null image gives kNoImage from the calls that return a code, and Close accepts it without
// effect. ErrorText must return a string for each code from 0 to 8, so callers can print the
// result directly.
TEST(Jpeg2000Decode, CallsWithoutAnImageAreHarmless) {
  j2k::Info info;
  int w = 0, h = 0, pitch = 0;
  uint32_t* pixels = nullptr;
  size_t size = 0;
  EXPECT_EQ(j2k::GetInfo(nullptr, info), j2k::kNoImage);
  EXPECT_EQ(j2k::GetResolutionSize(nullptr, 0, w, h), j2k::kNoImage);
  EXPECT_EQ(j2k::Decode(nullptr, pixels, size, pitch), j2k::kNoImage);
  j2k::Close(nullptr);
  for (int code = 0; code <= 8; ++code) EXPECT_NE(j2k::ErrorText(code), nullptr);
}

}  // namespace
