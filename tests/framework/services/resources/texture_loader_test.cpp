/*
 * Writes pictures and masks into a temporary data folder, loads them by a path without extension
 * and compares the texture's pixels with values computed here. A PNG is used as it is; otherwise a
 * JPEG-2000 picture supplies the colour and a GIF beside it, named with "m_", replaces the alpha
 * where it covers the picture. The log is checked as well: a missing picture or an undecodable
 * mask stays silent, while an unreadable picture gives one line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/services/resources/texture_loader.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/gif_mask_writer.h"
#include "tools/writers/jpeg2000_writer.h"
#include "tools/writers/png_writer.h"

namespace {

using ZQ::HGENS::CTexture;
using ZQ::THolder;

// The product wraps modulo 2^32, and the odd factor keeps all pixels of a picture different, alpha
// included, so swapped or shifted pixels show up.
std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
  std::vector<uint32_t> argb;
  for (int i = 0; i < width * height; ++i) {
    const uint32_t v = (i + 1) * 2654435761u ^ seed;
    argb.push_back(v);
  }
  return argb;
}

// Falls by 17 a pixel from 255 to 0 over sixteen pixels. Larger masks wrap in the cast: pixel 16
// gives 255 - 272 = -17, stored as 239.
std::vector<uint8_t> MaskLevels(int width, int height) {
  std::vector<uint8_t> levels;
  for (int i = 0; i < width * height; ++i) levels.push_back(static_cast<uint8_t>(255 - i * 17));
  return levels;
}

// A failed encoding is reported but does not stop the test, so the caller may get an empty or
// partial string.
std::string Jpeg2000(const std::vector<uint32_t>& argb, int width, int height, int components,
                     tools::J2kFormat format = tools::J2kFormat::Jp2) {
  std::string bytes;
  EXPECT_TRUE(tools::EncodeJpeg2000(tools::PictureFromArgb(argb.data(), width, height, components),
                                    format, bytes));
  return bytes;
}

std::string Gif(const std::vector<uint8_t>& levels, int width, int height) {
  std::string bytes;
  EXPECT_TRUE(tools::EncodeGifMask(levels.data(), width, height, {}, bytes));
  return bytes;
}

// A headless engine whose data folder is a fresh temporary folder.
class TextureLoaderTest : public testsupport::DataFolderTest {
 protected:
  // The path goes in without an extension, since the loader adds those it tries. When nothing
  // loads, the handle is 0.
  THolder<CTexture> Load(const std::string& path) {
    THolder<CTexture> texture(new CTexture);
    texture->path = path;
    ZQ::HGENS::LoadTexture(texture.Get());
    return texture;
  }

  std::vector<uint32_t> Pixels(HTEXTURE handle) {
    HGE* hge = engine_.hge();
    // The size is that of the stored texture, which is also the length of a locked row. Callers
    // compare the number of pixels with the picture's before they index.
    const int width = hge->Texture_GetWidth(handle), height = hge->Texture_GetHeight(handle);
    const DWORD* locked = hge->Texture_Lock(handle, true);
    EXPECT_NE(locked, nullptr);
    std::vector<uint32_t> pixels;
    if (locked) pixels.assign(locked, locked + static_cast<size_t>(width) * height);
    hge->Texture_Unlock(handle);
    return pixels;
  }
};

// The PNG has varied alpha of its own and must come back unchanged although a mask lies beside it.
// The JPEG-2000 file is damaged on purpose, so the empty log shows it was not opened.
TEST_F(TextureLoaderTest, PngIsTakenFirstAndJpeg2000IsNotRead) {
  const std::vector<uint32_t> png = Pattern(3, 2, 0x1234);
  std::string pngBytes;
  ASSERT_TRUE(tools::EncodePng(png.data(), 3, 2, pngBytes));
  data_.write("Texture/12.png", pngBytes);
  data_.write("Texture/12.jp2", "damaged: would log if it were read");
  data_.write("Texture/m_12.gif", Gif(MaskLevels(3, 2), 3, 2));

  const THolder<CTexture> texture = Load("Texture\\12");
  ASSERT_NE(texture->handle, 0u);
  EXPECT_EQ(Pixels(texture->handle), png);
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(TextureLoaderTest, Jpeg2000ColourTakesItsAlphaFromTheMask) {
  struct Case {
    const char* name;
    int components;
    tools::J2kFormat format;
  };
  const int width = 5, height = 4;
  const std::vector<uint32_t> argb = Pattern(width, height, 0xABCDEF);
  const std::vector<uint8_t> levels = MaskLevels(width, height);
  int number = 0;
  // Each case uses a new number and so new file names. With four components the picture brings its
  // own alpha, which the mask must still replace.
  for (const Case c : {Case{"JP2, 3 components", 3, tools::J2kFormat::Jp2},
                       Case{"JP2, 4 components", 4, tools::J2kFormat::Jp2},
                       Case{"codestream, 3 components", 3, tools::J2kFormat::Codestream},
                       Case{"codestream, grey", 1, tools::J2kFormat::Codestream}}) {
    SCOPED_TRACE(c.name);
    const std::string path = "Texture/" + std::to_string(++number);
    data_.write(path + ".jp2", Jpeg2000(argb, width, height, c.components, c.format));
    data_.write("Texture/m_" + std::to_string(number) + ".gif", Gif(levels, width, height));

    const THolder<CTexture> texture = Load("Texture\\" + std::to_string(number));
    ASSERT_NE(texture->handle, 0u);
    EXPECT_EQ(engine_.hge()->Texture_GetWidth(texture->handle, true), width);
    EXPECT_EQ(engine_.hge()->Texture_GetHeight(texture->handle, true), height);
    const std::vector<uint32_t> pixels = Pixels(texture->handle);
    ASSERT_EQ(pixels.size(), argb.size());
    for (size_t i = 0; i < argb.size(); ++i) {
      const uint32_t red = (argb[i] >> 16) & 0xFF;
      // A grey picture is encoded from the red channel alone, so red is expected in all three
      // colours.
      const uint32_t colour = c.components == 1 ? red << 16 | red << 8 | red : argb[i] & 0xFFFFFF;
      ASSERT_EQ(pixels[i], static_cast<uint32_t>(levels[i]) << 24 | colour) << "pixel " << i;
    }
  }
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(TextureLoaderTest, WithoutAMaskTheDecoderAlphaStays) {
  const std::vector<uint32_t> argb = Pattern(3, 3, 7);
  data_.write("Texture/1.jp2", Jpeg2000(argb, 3, 3, 4));
  data_.write("Texture/2.jp2", Jpeg2000(argb, 3, 3, 3));
  data_.write("Texture/3.jp2", Jpeg2000(argb, 3, 3, 4));
  data_.write("Texture/m_3.gif", "GIF89a but nothing after");  // undecodable: not an error

  // The temporary holder lives to the end of the whole expression, which keeps the texture alive
  // while its pixels are copied.
  EXPECT_EQ(Pixels(Load("Texture\\1")->handle), argb);
  std::vector<uint32_t> opaque;
  // Three components carry no alpha, so without a mask the pixels must come out opaque.
  for (const uint32_t p : argb) opaque.push_back(p | 0xFF000000u);
  EXPECT_EQ(Pixels(Load("Texture\\2")->handle), opaque);
  EXPECT_EQ(Pixels(Load("Texture\\3")->handle), argb);
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(TextureLoaderTest, MaskOfAnotherSizeIsReadOnlyInsideItself) {
  struct Case {
    int maskWidth, maskHeight;
  };
  const int width = 4, height = 3;
  const std::vector<uint32_t> argb = Pattern(width, height, 99);
  int number = 0;
  // One mask is smaller both ways, one wider but shorter, one larger both ways, against a picture
  // of 4 x 3.
  for (const Case c : {Case{2, 2}, Case{6, 1}, Case{7, 5}}) {
    SCOPED_TRACE(std::to_string(c.maskWidth) + "x" + std::to_string(c.maskHeight));
    const std::string name = std::to_string(++number);
    const std::vector<uint8_t> levels = MaskLevels(c.maskWidth, c.maskHeight);
    data_.write("Texture/" + name + ".jp2", Jpeg2000(argb, width, height, 4));
    data_.write("Texture/m_" + name + ".gif", Gif(levels, c.maskWidth, c.maskHeight));
    const std::vector<uint32_t> pixels = Pixels(Load("Texture\\" + name)->handle);
    ASSERT_EQ(pixels.size(), argb.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t source = argb[y * width + x];
        const bool covered = x < c.maskWidth && y < c.maskHeight;
        // The mask is indexed by its own width. In the 7 x 5 mask, pixel (1, 2) is level 15, which
        // is 0; the picture's width would wrongly pick level 9. Outside the mask the decoded alpha
        // stays.
        const uint32_t alpha = covered ? levels[y * c.maskWidth + x] : source >> 24;
        EXPECT_EQ(pixels[y * width + x], alpha << 24 | (source & 0xFFFFFF)) << x << "," << y;
      }
    }
  }
}

TEST_F(TextureLoaderTest, MissingPictureGivesNoHandleAndNoMessage) {
  data_.write("Texture/m_5.gif", Gif(MaskLevels(2, 2), 2, 2));  // a mask alone is nothing
  EXPECT_EQ(Load("Texture\\5")->handle, 0u);
  EXPECT_EQ(Load("Texture\\6")->handle, 0u);
  EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(TextureLoaderTest, UnreadableJpeg2000LogsItsPathOnce) {
  const std::vector<uint32_t> argb = Pattern(16, 16, 3);
  const std::string good = Jpeg2000(argb, 16, 16, 4);
  const std::pair<const char*, std::string> cases[] = {
      {"not JPEG-2000", "this is no picture"},
      {"header cut short", good.substr(0, 30)},
      {"data cut short", good.substr(0, good.size() * 2 / 3)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // The log keeps growing through the loop, so its length is noted before each load and only the
    // text after it is compared.
    const size_t start = LogText().size();
    // Each case overwrites the same file, which also gives each the same expected message.
    data_.write("Texture/13.jp2", bytes);
    EXPECT_EQ(Load("Texture\\13")->handle, 0u);
    EXPECT_EQ(LogText().substr(start), "Can't load Texture\\13.jp2\n");
  }
}

TEST_F(TextureLoaderTest, PathWithoutBackslashFindsItsMaskBesideIt) {
  const std::vector<uint32_t> argb = Pattern(2, 2, 5);
  data_.write("loose.jp2", Jpeg2000(argb, 2, 2, 3));
  // The four levels differ, so a mask read in the wrong order would be noticed.
  data_.write("m_loose.gif", Gif({0, 85, 170, 255}, 2, 2));
  const std::vector<uint32_t> pixels = Pixels(Load("loose")->handle);
  ASSERT_EQ(pixels.size(), 4u);
  EXPECT_EQ(pixels[0] >> 24, 0u);
  EXPECT_EQ(pixels[1] >> 24, 85u);
  EXPECT_EQ(pixels[3] >> 24, 255u);
}

// The prefix goes after the last backslash, or at the front when there is none. Earlier folders
// are left as they are, and an empty path still gives a name.
TEST(TextureMaskPath, PutsMPrefixBeforeTheLastComponent) {
  const std::pair<std::string, std::string> cases[] = {
      {"Texture\\12", "Texture\\m_12.gif"},
      {"Font\\3\\3_001", "Font\\3\\m_3_001.gif"},
      {"loose", "m_loose.gif"},
      {"", "m_.gif"},
  };
  for (const auto& [path, mask] : cases) EXPECT_EQ(ZQ::HGENS::MaskPath(path), mask) << path;
}

TEST_F(TextureLoaderTest, ReleasingTheRecordFreesItsTexture) {
  data_.write("Texture/1.jp2", Jpeg2000(Pattern(2, 2, 1), 2, 2, 3));
  THolder<CTexture> texture = Load("Texture\\1");
  // Copied out first, because the record that holds it goes away with the Reset.
  const HTEXTURE handle = texture->handle;
  ASSERT_NE(handle, 0u);
  texture.Reset();
  // The engine reports width 0 for a handle it no longer knows, which shows the texture went with
  // its record.
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(handle), 0);
}

}  // namespace
