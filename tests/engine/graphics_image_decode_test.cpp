// Picture files are decoded by their signature only as PNG, JPEG or BMP, and
// a declared size beyond 16384 a side or 16M pixels is refused before any
// decoder sees it.
#include "engine/graphics/image_decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/graphics_fixtures.h"

namespace {

using engine::graphics::decodeImage;
using engine::graphics::DecodedImage;
using graphics_test::encodePicture;
using graphics_test::FileKind;

using Bytes = std::vector<unsigned char>;

Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The shifts run 24, 16, 8, 0, so the most significant byte lands first, the order PNG uses: 16385
// (0x4001) is stored as 00 00 40 01. The four bytes from `at` must already exist, since nothing
// here grows the vector.
void PutBigEndian32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}
void PutLittleEndian32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A picture of 8 x 8 in the format, its declared size then set by `patch`.
Bytes Picture(FileKind kind) { return encodePicture(std::vector<DWORD>(64, 0xFF336699), 8, 8, kind); }

// Width sits at byte 16 and height at byte 20, behind the 8-byte signature and the length and type
// of the first chunk, 4 bytes each. The picture data stays that of 8 x 8, so only the declared
// size is large.
Bytes PngDeclaring(uint32_t width, uint32_t height) {
  Bytes png = Picture(FileKind::Png);
  PutBigEndian32(png, 16, width);
  PutBigEndian32(png, 20, height);
  return png;
}

// The 14-byte file header and the 4-byte size of the info header put width at byte 18 and height
// at 22, both little-endian.
Bytes BmpDeclaring(uint32_t width, uint32_t height) {
  Bytes bmp = Picture(FileKind::Bmp);
  PutLittleEndian32(bmp, 18, width);
  PutLittleEndian32(bmp, 22, height);
  return bmp;
}

// The JPEG's frame header (SOF0) given another size.
Bytes JpegDeclaring(int width, int height) {
  Bytes jpeg = Picture(FileKind::Jpeg);
  // The scan starts behind the two-byte start marker, and the bound keeps `at + 8` inside the
  // file. Behind FF C0 come two length bytes and one of precision, then height before width, each
  // 16 bits with the high byte first. Without such a marker the picture is returned unchanged.
  for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 5] = static_cast<unsigned char>(height >> 8);
      jpeg[at + 6] = static_cast<unsigned char>(height);
      jpeg[at + 7] = static_cast<unsigned char>(width >> 8);
      jpeg[at + 8] = static_cast<unsigned char>(width);
      break;
    }
  }
  return jpeg;
}

TEST(ImageDecode, PngJpegAndBmpDecodeByTheirSignature) {
  for (const FileKind kind : {FileKind::Png, FileKind::Jpeg, FileKind::Bmp}) {
    const Bytes bytes = Picture(kind);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 8);
    ASSERT_EQ(image.pixels.size(), 64u);
  }
}

TEST(ImageDecode, OtherFormatsAndOversizedPicturesAreRefused) {
  // A GIF, an SVG and an XCF the image library would decode.
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255,
                     255, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  // Each oversized case breaks one bound at a time where it can: 16385 x 1 is too wide but has few
  // pixels, while 8192 x 4096 keeps both sides under 16384 and still makes 33,554,432 pixels. A
  // negative BMP height means rows stored from the top, so its magnitude has to be measured, not
  // its sign.
  struct Case {
    const char* what;
    Bytes bytes;
  } const cases[] = {
      {"a GIF", gif},
      {"an SVG", Of("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                    "<rect width='8' height='8' fill='red'/></svg>")},
      {"an XCF", Of("gimp xcf file\0")},
      {"a PNG wider than 16384", PngDeclaring(16385, 1)},
      {"a PNG of more than 16M pixels", PngDeclaring(8192, 4096)},
      {"a PNG of no size", PngDeclaring(0, 8)},
      {"a BMP wider than 16384", BmpDeclaring(16385, 1)},
      {"a BMP of more than 16M pixels", BmpDeclaring(8192, 4096)},
      {"a BMP stored top first beyond the bounds", BmpDeclaring(8, static_cast<uint32_t>(-16385))},
      {"a JPEG of 65535 x 65535", JpegDeclaring(65535, 65535)},
      {"a JPEG without a frame header", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9}},
      {"three bytes of a PNG", Bytes{0x89, 'P', 'N'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedImage image;
    EXPECT_FALSE(decodeImage(c.bytes.data(), c.bytes.size(), image));
    // A refusal must also leave no pixels behind, so a caller can't mistake a partly filled image
    // for a result.
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace
