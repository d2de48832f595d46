// PNG, JPEG, BMP and JPEG-2000 pictures from the data tool, read back by the
// engine and the texture loader from the data folder.
#include <string>
#include <vector>

#include "framework/services/resources/texture_loader.h"
#include "tests/tools/datatool_support.h"
#include "tools/writers/png_writer.h"

namespace datatool {
namespace {

using ZQ::HGENS::CTexture;
using ZQ::THolder;

// Makes pictures with the tool's png and jp2 commands and compares the pixels the engine decodes
// with the ones described. The fixture's Texture method sends a path without extension through the
// system's texture loader and returns the pixels as rows, so a whole picture is checked in one
// comparison. The BMP and JPEG test loads through the engine directly and compares single pixels,
// because JPEG is lossy. The refusal tests check the message and that no output was left.
class DataToolPictures : public DataTool {
 protected:
  // The texture the loader makes of the path, as rows of pixels; empty when
  // nothing loaded.
  std::vector<std::vector<uint32_t>> Texture(const std::string& path) {
    THolder<CTexture> texture(new CTexture);
    texture->path = path;
    ZQ::HGENS::LoadTexture(texture.Get());
    std::vector<std::vector<uint32_t>> rows;
    // A zero handle means nothing was loaded; the empty result then differs from every expected
    // picture and fails the caller's comparison.
    if (texture->handle == 0) return rows;
    HGE* hge = engine_.hge();
    const int width = hge->Texture_GetWidth(texture->handle, true);
    const int height = hge->Texture_GetHeight(texture->handle, true);
    // Without the true argument this is the width of the stored texture, which may exceed the
    // picture's own width, so rows are stepped by it.
    const int pitch = hge->Texture_GetWidth(texture->handle);
    const DWORD* pixels = hge->Texture_Lock(texture->handle, true);
    EXPECT_NE(pixels, nullptr);
    // EXPECT_NE does not leave the method, so the loop itself must guard against a null lock.
    for (int y = 0; pixels != nullptr && y < height; ++y) {
      // Copies only the picture's part of a row. With width 3 and pitch 4, row 1 takes pixels 4 to
      // 6 and skips the padding at 7.
      rows.emplace_back(pixels + static_cast<size_t>(y) * pitch,
                        pixels + static_cast<size_t>(y) * pitch + width);
    }
    hge->Texture_Unlock(texture->handle);
    return rows;
  }
};

TEST_F(DataToolPictures, PngOfAGradientWithRectangles) {
  const ToolRun run = Make("png",
                           "size = 4x3\n"
                           "gradient = FF000000 #FFFFFF vertical\n"
                           "rect = 1 1 2 1 80FF0000\n"
                           "rect = 3 0 1 3 00000000\n",
                           "Texture/1.png");
  ASSERT_EQ(run.status, 0) << run.output;
  // The vertical gradient runs over three rows, so the middle one is halfway: 255 / 2 = 127.5,
  // expected as 0x80. The end colour #FFFFFF has six digits and comes out opaque.
  const uint32_t g0 = 0xFF000000, g1 = 0xFF808080, g2 = 0xFFFFFFFF, red = 0x80FF0000;
  // Rectangles replace pixels rather than blend with them: red keeps its alpha of 0x80, and the
  // last column becomes fully clear.
  EXPECT_EQ(Texture("Texture\\1"), (std::vector<std::vector<uint32_t>>{
                                       {g0, g0, g0, 0}, {g1, red, red, 0}, {g2, g2, g2, 0}}));
}

TEST_F(DataToolPictures, PngFromASourcePictureKeepsItsPixelsUnderTheRectangles) {
  // The third pixel has zero alpha but a colour, which shows that colour survives under full
  // transparency.
  const std::vector<uint32_t> source{0xFF102030, 0x80405060, 0x00708090,
                                     0xFFA0B0C0, 0x11223344, 0xFFFFFFFF};
  ASSERT_TRUE(tools::SavePng(sources_.file("pictures/in.png"), source.data(), 3, 2));
  // The source path is relative to the folder of the description, where the picture was saved, not
  // to the data folder the engine runs in.
  const ToolRun run =
      Make("png", "source = pictures/in.png\nrect = 2 1 1 1 336699\n", "Texture/2.png", "pic.desc");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Texture("Texture\\2"),
            (std::vector<std::vector<uint32_t>>{{0xFF102030, 0x80405060, 0x00708090},
                                                {0xFFA0B0C0, 0x11223344, 0xFF336699}}));
}

// The engine's other picture formats, chosen by the output's extension: the
// splash pictures may be JPEG or BMP.
TEST_F(DataToolPictures, JpegAndBmpByTheOutputsExtension) {
  // The rectangle covers x 8 to 15, so the pixels sampled at x 2 and 12 lie well inside the left
  // and right halves.
  const char* description = "size = 16x8\nfill = FF2040C0\nrect = 8 0 8 8 80FFFFFF\n";
  struct Case {
    const char* file;
    const char* signature;
    uint32_t left, right;  // pixels (2, 4) and (12, 4) as the loader gives them
    int tolerance;         // per channel
  } const cases[] = {
      {"splash_1.bmp", "BM", 0xFF2040C0, 0x80FFFFFF, 0},
      {"splash_2.jpg", "\xFF\xD8\xFF", 0xFF2040C0, 0xFFFFFFFF, 3},  // JPEG keeps no alpha
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ToolRun run = Make("png", description, c.file);
    ASSERT_EQ(run.status, 0) << run.output;
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(data_.read(c.file).rfind(c.signature, 0), 0u);
    HGE* hge = engine_.hge();
    const HTEXTURE texture = hge->Texture_Load(c.file);
    ASSERT_NE(texture, 0u);
    const DWORD* pixels = hge->Texture_Lock(texture, true);
    ASSERT_NE(pixels, nullptr);
    const int pitch = hge->Texture_GetWidth(texture);
    for (const auto& [x, want] : {std::pair{2, c.left}, std::pair{12, c.right}}) {
      const DWORD got = pixels[4 * pitch + x];
      // Compares blue, green, red and alpha apart, so the tolerance holds per channel and a small
      // error cannot carry into the next one.
      for (int shift = 0; shift < 32; shift += 8) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF),
                    c.tolerance)
            << "x " << x << " shift " << shift;
      }
    }
    hge->Texture_Unlock(texture);
    // This texture was loaded straight from the engine with no holder around it, so it is released
    // by hand on each pass.
    hge->Texture_Free(texture);
  }
}

TEST_F(DataToolPictures, PngRefusesIncompleteOrContradictoryDescriptions) {
  struct Case {
    const char* name;
    const char* description;
    const char* message;
  };
  // Messages with a line number concern one line; those without, such as the missing size, concern
  // the description as a whole or a file it names.
  const Case cases[] = {
      {"NoSize", "fill = FF000000\n", "\"size = <width>x<height>\" is missing"},
      {"EmptySize", "size = 0x5\n", "source.txt:1: expected \"<width>x<height>\""},
      {"HugeSize", "size = 100000x1\n", "source.txt:1: expected \"<width>x<height>\""},
      {"TwoFills", "size = 2x2\nfill = FF000000\ngradient = 0 1 vertical\n", "give only one of"},
      {"SizeWithSource", "size = 2x2\nsource = in.png\n", "source.txt:1: a picture from a source"},
      {"MissingSource", "source = nothing.png\n", "cannot read"},
      {"BadColour", "size = 2x2\nfill = GG000000\n", "source.txt:2: expected a colour"},
      {"BadDirection", "size = 2x2\ngradient = FF000000 FFFFFFFF diagonal\n",
       "source.txt:2: expected"},
      {"RectOutside", "size = 2x2\nrect = 1 1 2 1 FF000000\n",
       "source.txt:2: the rectangle reaches outside"},
      {"UnknownKey", "size = 2x2\ncolour = FF000000\n", "source.txt:2: unknown key \"colour\""},
      {"RepeatedKey", "size = 2x2\nsize = 3x3\n", "source.txt:2: \"size\" given a second time"},
      {"NotKeyValue", "size 2x2\n", "source.txt:1: expected \"key = value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("png", c.description, "out.png"), c.message, "out.png");
  }
}

TEST_F(DataToolPictures, Jpeg2000AndMaskGiveBackEveryColourAndAlpha) {
  std::vector<uint32_t> picture;
  // Gives each pixel its own colour and alpha. Alpha falls from 255 to 255 - 14 * 17 = 17, and the
  // largest colour, 14 * 0x0B1D2F, still fits in 24 bits, so it never spills into the alpha byte.
  for (uint32_t i = 0; i < 5 * 3; ++i) picture.push_back(((255 - i * 17) << 24) | (i * 0x0B1D2F));
  ASSERT_TRUE(tools::SavePng(sources_.file("in.png"), picture.data(), 5, 3));
  const ToolRun run = RunTool({"jp2", sources_.file("in.png"), data_.file("Texture/12.jp2")});
  ASSERT_EQ(run.status, 0) << run.output;
  // One command yields two files: the JPEG-2000 picture and a mask beside it, named with the
  // prefix "m_".
  EXPECT_EQ(FilesBelow(data_.path()),
            (std::vector<std::string>{"Texture/12.jp2", "Texture/m_12.gif"}));

  std::vector<std::vector<uint32_t>> expected;
  // Cuts the flat list into rows of five, so row 1 holds pixels 5 to 9, to match the shape Texture
  // returns.
  for (int y = 0; y < 3; ++y)
    expected.emplace_back(picture.begin() + y * 5, picture.begin() + y * 5 + 5);
  // Exact equality demands that the colours pass through without loss and that all fifteen alpha
  // levels survive.
  EXPECT_EQ(Texture("Texture\\12"), expected);
}

TEST_F(DataToolPictures, Jpeg2000RefusesOtherNamesAndInputsThatAreNoPicture) {
  const uint32_t pixel = 0xFF000000;
  ASSERT_TRUE(tools::SavePng(sources_.file("in.png"), &pixel, 1, 1));
  ExpectRefused(RunTool({"jp2", sources_.file("in.png"), data_.file("Texture/3.png")}),
                "must end in \".jp2\"", "Texture/3.png");
  ASSERT_TRUE(sources_.write("text.png", "not a picture"));
  ExpectRefused(RunTool({"jp2", sources_.file("text.png"), data_.file("Texture/3.jp2")}),
                "not a picture that can be decoded", "Texture/3.jp2");
  // ExpectRefused looks only at the named output; this also rules out a stray mask or other
  // leftover.
  EXPECT_TRUE(FilesBelow(data_.path()).empty());
}

}  // namespace
}  // namespace datatool
