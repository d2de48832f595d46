// Bitmap fonts from the data tool, read back by the font loader with their
// page textures; refusals, and a failed page that leaves the old font whole.
#include <string>
#include <vector>

#include "framework/services/resources/font.h"
#include "tests/tools/datatool_support.h"
#include "tools/writers/png_writer.h"

namespace datatool {
namespace {

std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
  std::vector<uint32_t> argb;
  for (int i = 0; i < width * height; ++i)
    argb.push_back(static_cast<uint32_t>(i + 1) * 2654435761u ^ seed);
  return argb;
}

class DataToolFonts : public DataTool {
 protected:
  void SetUp() override {
    DataTool::SetUp();
    ASSERT_TRUE(tools::SavePng(sources_.file("pages/p0.png"), page0_.data(), 8, 4));
    ASSERT_TRUE(tools::SavePng(sources_.file("pages/p1.png"), page1_.data(), 4, 4));
  }

  const std::vector<uint32_t> page0_ = Pattern(8, 4, 0x12345678);
  const std::vector<uint32_t> page1_ = Pattern(4, 4, 0x9ABCDEF0);
};

TEST_F(DataToolFonts, GlyphsOnPagePicturesLoadWithTheirMetricsRectanglesAndPages) {
  const ToolRun run = Make("font",
                           "height = 12\n"
                           "base = 9\n"
                           "spacing = 1\n"
                           "page = ../pages/p0.png\n"  // from the description's folder
                           "page = ../pages/p1.png\n"
                           "glyph = A 0 0 0 3 4\n"
                           "glyph = U+00E9 1 1 0 2 3 -1 2 5\n"
                           "glyph = \xE2\x82\xAC 0 4 1 1 1 0 0\n",
                           "Font/7.fnt", "fonts/seven.desc");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(FilesBelow(data_.path()),
            (std::vector<std::string>{"Font/7.fnt", "Font/7/7_000.png", "Font/7/7_001.png"}));

  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(7));
  EXPECT_EQ(font->GetHeight(), 12.0f);
  EXPECT_EQ(font->GetBaseOffset(), 9);
  // Advances: spacing 1 + 3 (the width), 1 + |(-1 + 5) - (-1)|, 1 + 1.
  EXPECT_EQ(font->GetLineWidth(u"A"), 4.0f);
  EXPECT_EQ(font->GetLineWidth(u"A\u00E9\u20AC"), 12.0f);
  EXPECT_EQ(font->GetGlyph(u'B'), nullptr);

  ASSERT_EQ(font->GetPageCount(), 2u);
  const ZQ::HGENS::tagChar* e = font->GetGlyph(u'\u00E9');
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->xOffset, -1);
  EXPECT_EQ(e->yOffset, 2);
  EXPECT_EQ(e->sprite->GetTexture(), font->GetPage(1)->handle);
  EXPECT_EQ(
      (std::vector<float>{e->sprite->texX, e->sprite->texY, e->sprite->width, e->sprite->height}),
      (std::vector<float>{1, 0, 2, 3}));

  HGE* hge = engine_.hge();
  const HTEXTURE page = font->GetPage(1)->handle;
  ASSERT_NE(page, 0u);
  const int pitch = hge->Texture_GetWidth(page);
  const DWORD* pixels = hge->Texture_Lock(page, true);
  ASSERT_NE(pixels, nullptr);
  std::vector<uint32_t> loaded;
  for (int y = 0; y < 4; ++y)
    loaded.insert(loaded.end(), pixels + y * pitch, pixels + y * pitch + 4);
  hge->Texture_Unlock(page);
  EXPECT_EQ(loaded, page1_);
}

TEST_F(DataToolFonts, AGridGivesConsecutiveCharactersOneCellEach) {
  const ToolRun run =
      Make("font", "height = 2\npage = pages/p0.png\ngrid = 0 a 2 2 5\nglyph = z 0 0 0 1 1\n",
           "Font/5.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(5));
  EXPECT_EQ(font->GetLineWidth(u"abcz"), 7.0f);
  EXPECT_EQ(font->GetGlyph(u'f'), nullptr);  // only five cells asked for
  // Four cells of 2 x 2 a row on the 8 x 4 page: "e" starts the second row.
  const ZQ::HGENS::tagChar* e = font->GetGlyph(u'e');
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(
      (std::vector<float>{e->sprite->texX, e->sprite->texY, e->sprite->width, e->sprite->height}),
      (std::vector<float>{0, 2, 2, 2}));
  const ZQ::HGENS::tagChar* d = font->GetGlyph(u'd');
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->sprite->texX, 6.0f);
}

TEST_F(DataToolFonts, BoxGlyphsMakeTheirOwnPage) {
  const ToolRun run =
      Make("font", "height = 6\nbox = A 3 2 FFFF0000\nbox = U+0020 2 1 00000000\n", "Font/2.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(2));
  EXPECT_EQ(font->GetBaseOffset(), 6);  // the base defaults to the height
  EXPECT_EQ(font->GetLineWidth(u"A A"), 8.0f);
  ASSERT_EQ(font->GetPageCount(), 1u);
  EXPECT_NE(font->GetPage(0)->handle, 0u);
}

TEST_F(DataToolFonts, TheBuiltInTypefaceCoversPrintableAsciiAtItsScale) {
  const ToolRun run = Make("font", "height = 16\nspacing = 1\npixels = 2 FFFFFF00\n", "Font/6.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(6));
  for (char16_t code = 0x20; code <= 0x7E; ++code)
    EXPECT_NE(font->GetGlyph(code), nullptr) << int(code);
  EXPECT_EQ(font->GetGlyph(0x7F), nullptr);
  EXPECT_EQ(font->GetLineWidth(u"Hi!"),
            3 * (12.0f + 1));  // 5 x 2 pixels and a clear column of 2, + spacing

  // "A" is the 34th character: second cell of the third row of 12 x 16 cells.
  const ZQ::HGENS::tagChar* a = font->GetGlyph(u'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(
      (std::vector<float>{a->sprite->texX, a->sprite->texY, a->sprite->width, a->sprite->height}),
      (std::vector<float>{12, 32, 10, 14}));
  HGE* hge = engine_.hge();
  const HTEXTURE page = font->GetPage(0)->handle;
  ASSERT_NE(page, 0u);
  const int pitch = hge->Texture_GetWidth(page);
  const DWORD* pixels = hge->Texture_Lock(page, true);
  ASSERT_NE(pixels, nullptr);
  // Its top row ".###." doubled: clear, clear, then set from column 2 to 7.
  const std::vector<uint32_t> top(pixels + 32 * pitch + 12, pixels + 32 * pitch + 22);
  const std::vector<uint32_t> second(pixels + 33 * pitch + 12, pixels + 33 * pitch + 22);
  hge->Texture_Unlock(page);
  const uint32_t y = 0xFFFFFF00;
  EXPECT_EQ(top, (std::vector<uint32_t>{0, 0, y, y, y, y, y, y, 0, 0}));
  EXPECT_EQ(second, top);
}

TEST_F(DataToolFonts, RefusesGlyphsThatTheFontCannotHold) {
  struct Case {
    const char* name;
    std::string description;
    std::string output;
    std::string message;
  };
  const std::string pages = "height = 8\npage = pages/p0.png\n";
  const Case cases[] = {
      {"NoHeight", "page = pages/p0.png\n", "Font/1.fnt", "\"height = <line height>\" is missing"},
      {"UnlistedPage", pages + "glyph = A 1 0 0 1 1\n", "Font/1.fnt",
       "source.txt:3: page 1 is not listed"},
      {"OutsideItsPage", pages + "glyph = A 0 6 0 3 1\n", "Font/1.fnt",
       "source.txt:3: the rectangle reaches outside"},
      {"SameCharacterTwice", pages + "glyph = A 0 0 0 1 1\nglyph = U+0041 0 1 0 1 1\n",
       "Font/1.fnt", "source.txt:4: a second glyph"},
      {"TwoCharacters", pages + "glyph = AB 0 0 0 1 1\n", "Font/1.fnt", "source.txt:3: expected"},
      {"NoTableEntry", pages + "glyph = U+FFFF 0 0 0 1 1\n", "Font/1.fnt",
       "source.txt:3: expected"},
      {"OutsideAUnit", pages + "glyph = \xF0\x9F\x99\x82 0 0 0 1 1\n", "Font/1.fnt",
       "source.txt:3: expected"},
      {"BoxesWithPages", pages + "box = A 1 1 FFFFFFFF\n", "Font/1.fnt",
       "source.txt:3: \"box\" glyphs"},
      {"PixelsWithPages", pages + "pixels = 1 FFFFFFFF\n", "Font/1.fnt",
       "source.txt:3: \"pixels\" makes its own page"},
      {"PixelsScale", "height = 8\npixels = 0 FFFFFFFF\n", "Font/1.fnt",
       "source.txt:2: expected \"<scale 1-16> <colour>\""},
      {"GlyphOverPixels", "height = 8\npixels = 1 FFFFFFFF\nglyph = A 0 0 0 1 1\n", "Font/1.fnt",
       "source.txt:3: a second glyph"},
      {"MissingPage", "height = 8\npage = pages/none.png\n", "Font/1.fnt",
       "source.txt:2: cannot read"},
      {"GridTooLarge", pages + "grid = 0 a 2 2 9\n", "Font/1.fnt",
       "source.txt:3: the page holds 8 cells"},
      {"GridOverAGlyph", pages + "glyph = c 0 0 0 1 1\ngrid = 0 a 2 2\n", "Font/1.fnt",
       "source.txt:4: a second glyph"},
      {"GridOnUnlistedPage", pages + "grid = 1 a 2 2\n", "Font/1.fnt",
       "source.txt:3: page 1 is not listed"},
      {"NameNotANumber", pages, "Font/big.fnt", "the font's name must be its number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("font", c.description, c.output), c.message, c.output);
  }
  EXPECT_TRUE(FilesBelow(data_.path()).empty());
}

TEST_F(DataToolFonts, APageThatCannotBeWrittenLeavesTheOldFontFile) {
  ASSERT_TRUE(data_.write("Font/4.fnt", "old font"));
  ASSERT_TRUE(data_.write("Font/4", "a file where the page folder belongs"));
  const ToolRun run =
      Make("font", "height = 8\npage = pages/p0.png\nglyph = A 0 0 0 1 1\n", "Font/4.fnt");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cannot write " + data_.file("Font/4/4_000.png")), std::string::npos)
      << run.output;
  EXPECT_EQ(data_.read("Font/4.fnt"), "old font");
  EXPECT_EQ(FilesBelow(data_.path()), (std::vector<std::string>{"Font/4", "Font/4.fnt"}));
}

}  // namespace
}  // namespace datatool
