// Loading fonts written by the font writer: pages, glyph records, damaged
// records, page counts beyond the glyphs and files cut short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "framework/services/resources/font.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/font_writer.h"
#include "tools/writers/png_writer.h"

namespace {

using ZQ::THolder;
using ZQ::HGENS::CFont;
using ZQ::HGENS::tagChar;

// A headless engine whose data folder is a fresh temporary folder.
class FontFileTest : public testsupport::DataFolderTest {
 protected:
  // Writes the font file bytes alone (no pages) as font `number`.
  void WriteFile(int number, const std::string& bytes) {
    ASSERT_TRUE(data_.write("Font/" + std::to_string(number) + ".fnt", bytes));
  }
  // Uses EXPECT since an ASSERT cannot leave a function that returns a value.
  static std::string Bytes(const tools::FontWriter& writer) {
    std::string bytes;
    EXPECT_TRUE(writer.FileBytes(bytes));
    return bytes;
  }
};

tools::FontPage SolidPage(int width, int height, uint32_t argb) {
  return tools::FontPage{width, height,
                         std::vector<uint32_t>(static_cast<size_t>(width) * height, argb)};
}

// A page picture's file.
std::string PagePng(int width, int height) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0xFFFFFFFF);
  std::string png;
  EXPECT_TRUE(tools::EncodePng(pixels.data(), width, height, png));
  return png;
}

// Makes a glyph 8 high whose advance edge equals its width, so with an x offset of 0 its advance
// is the width plus spacing. Tests change the other fields afterwards.
tools::FontGlyph Glyph(uint16_t code, uint16_t page, int16_t x, int16_t width) {
  tools::FontGlyph g;
  g.code = code;
  g.page = page;
  g.advanceEdge = width;
  g.x = x;
  g.width = width;
  g.height = 8;
  return g;
}

TEST_F(FontFileTest, LoadsMetricsPagesAndGlyphRectangles) {
  tools::FontWriter writer;
  writer.metricA = -3;
  writer.metricB = 20;
  writer.metricC = 13;
  writer.spacing = -1;
  writer.pages = {SolidPage(64, 32, 0xFF00FF00), SolidPage(16, 16, 0x80FFFFFF)};
  // On the 16 x 16 page this rectangle starts at (4, 2) and is 6 wide, which gives the texture
  // range 4/16 to 10/16 across and a top edge at 2/16.
  tools::FontGlyph onSecondPage = Glyph(u'\u20AC', 1, 4, 6);
  onSecondPage.y = 2;
  onSecondPage.xOffset = -1;
  onSecondPage.yOffset = 5;
  writer.glyphs = {Glyph(u'A', 0, 16, 8), onSecondPage};
  ASSERT_TRUE(writer.Save(data_.path(), 3));

  THolder<CFont> font(new CFont);
  ASSERT_TRUE(font->Load(3));
  EXPECT_EQ(font->GetHeight(), 16.0f);  // |13 - (-3)|
  EXPECT_EQ(font->GetBaseOffset(), 7);  // |13 - 20|
  EXPECT_EQ(font->GetSpacing(), -1);
  ASSERT_EQ(font->GetPageCount(), 2u);
  const HTEXTURE page0 = font->GetPage(0)->handle, page1 = font->GetPage(1)->handle;
  ASSERT_NE(page0, 0u);
  ASSERT_NE(page1, 0u);
  // The page path has backslashes, a page number padded to three digits and no file extension.
  EXPECT_EQ(font->GetPage(1)->path, "Font\\3\\3_001");
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(page0), 64);
  const DWORD* pixels = engine_.hge()->Texture_Lock(page1, true);
  ASSERT_NE(pixels, nullptr);
  // The half-transparent white comes back unchanged, so loading does not multiply the colour by
  // its alpha.
  EXPECT_EQ(pixels[0], 0x80FFFFFFu);
  engine_.hge()->Texture_Unlock(page1);

  const tagChar* a = font->GetGlyph(u'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->sprite->GetTexture(), page0);
  // Texture coordinates are fractions of the page size. v[0] is the top left corner and v[2] the
  // bottom right, so x 16 and width 8 give 16/64 to 24/64.
  EXPECT_FLOAT_EQ(a->sprite->quad.v[0].tx, 16.0f / 64);
  EXPECT_FLOAT_EQ(a->sprite->quad.v[2].tx, 24.0f / 64);
  EXPECT_FLOAT_EQ(a->sprite->quad.v[2].ty, 8.0f / 32);

  const tagChar* euro = font->GetGlyph(u'\u20AC');
  ASSERT_NE(euro, nullptr);
  EXPECT_EQ(euro->sprite->GetTexture(), page1);
  EXPECT_EQ(euro->xOffset, -1);
  EXPECT_EQ(euro->advanceEdge, 6);
  EXPECT_EQ(euro->yOffset, 5);
  EXPECT_FLOAT_EQ(euro->sprite->quad.v[0].ty, 2.0f / 16);
  EXPECT_FLOAT_EQ(euro->sprite->quad.v[2].tx, 10.0f / 16);
  EXPECT_EQ(font->GetGlyph(u'B'), nullptr);
}

TEST_F(FontFileTest, MissingPageStaysAsAnEmptyPageWithItsGlyphs) {
  tools::FontWriter writer;
  writer.pages = {SolidPage(8, 8, 0xFFFFFFFF)};
  writer.glyphs = {Glyph(u'x', 0, 0, 4)};
  WriteFile(5, Bytes(writer));  // the font file only, no page picture

  THolder<CFont> font(new CFont);
  // A page picture that cannot be loaded does not fail the font. The page stays in the list with
  // handle 0, so page numbers in glyph records still fit.
  ASSERT_TRUE(font->Load(5));
  ASSERT_EQ(font->GetPageCount(), 1u);
  EXPECT_EQ(font->GetPage(0)->handle, 0u);
  ASSERT_NE(font->GetGlyph(u'x'), nullptr);
  EXPECT_EQ(font->GetGlyph(u'x')->sprite->GetTexture(), 0u);
}

// Only the pages a glyph uses are loaded, so a page count far beyond the
// glyphs costs nothing: the pages are still all listed.
TEST_F(FontFileTest, PagesWithoutGlyphsAreListedButNotLoaded) {
  tools::FontWriter writer;
  writer.pages = {SolidPage(8, 8, 0xFFFFFFFF), SolidPage(8, 8, 0xFFFFFFFF)};
  writer.glyphs = {Glyph(u'x', 1, 0, 4)};
  std::string bytes = Bytes(writer);
  // The page count is stored high byte first at offset 16: 0x7F, 0xFF reads as 0x7FFF.
  bytes[16] = '\x7F';
  bytes[17] = '\xFF';  // 32767 pages
  WriteFile(6, bytes);
  // Both pictures exist, so the zero handle of page 0 can come only from no glyph using it.
  for (int p = 0; p < 2; ++p) {
    ASSERT_TRUE(data_.write("Font/6/6_00" + std::to_string(p) + ".png", PagePng(8, 8)));
  }

  THolder<CFont> font(new CFont);
  ASSERT_TRUE(font->Load(6));
  ASSERT_EQ(font->GetPageCount(), 32767u);
  EXPECT_EQ(font->GetPage(0)->handle, 0u) << "no glyph on page 0";
  EXPECT_NE(font->GetPage(1)->handle, 0u);
  // Three digits are a minimum width: a longer page number is written in full.
  EXPECT_EQ(font->GetPage(32766)->path, "Font\\6\\6_32766");
  EXPECT_EQ(font->GetGlyph(u'x')->sprite->GetTexture(), font->GetPage(1)->handle);
}

TEST_F(FontFileTest, MissingFileOrOtherHeaderLoadsNothing) {
  THolder<CFont> font(new CFont);
  EXPECT_FALSE(font->Load(9));

  int number = 10;
  // The header must match in full: these are too short, too long, in the wrong case, with another
  // number and empty.
  for (const char* header : {"HGEFN1", "HGEFN100", "hgefn10", "HGEFN11", ""}) {
    SCOPED_TRACE(header);
    tools::FontWriter writer;
    writer.header = header;
    writer.metricC = 12;
    writer.pages = {SolidPage(8, 8, 0xFFFFFFFF)};
    writer.glyphs = {Glyph(u'x', 0, 0, 4)};
    WriteFile(number, Bytes(writer));
    THolder<CFont> other(new CFont);
    EXPECT_FALSE(other->Load(number++));
    // A refused file leaves the font as it was built: no height, no pages and no glyphs, although
    // the file holds all three.
    EXPECT_EQ(other->GetHeight(), 0.0f);
    EXPECT_EQ(other->GetPageCount(), 0u);
    EXPECT_EQ(other->GetGlyph(u'x'), nullptr);
  }
  // A header whose length runs past the end of the file.
  WriteFile(number, std::string("\x7FHGEFN10", 8));
  // The string starts with its length byte. 0x7F announces 127 characters where 7 follow, so the
  // load fails.
  EXPECT_FALSE(font->Load(number));
}

TEST_F(FontFileTest, RecordsWithoutASlotAreSkippedAndLaterRecordsReplaceEarlierOnes) {
  tools::FontWriter writer;
  writer.pages = {SolidPage(32, 8, 0xFFFFFFFF)};
  writer.glyphs = {Glyph(0xFFFF, 0, 0, 4),  // no slot for 0xFFFF
                   Glyph(u'p', 1, 0, 4),    // page 1 of a one-page font
                   Glyph(u'q', 0, 0, 4), Glyph(u'q', 0, 8, 12), Glyph(0xFFFE, 0, 20, 3)};
  WriteFile(1, Bytes(writer));

  THolder<CFont> font(new CFont);
  ASSERT_TRUE(font->Load(1));
  EXPECT_EQ(font->GetGlyph(0xFFFF), nullptr);
  EXPECT_EQ(font->GetGlyph(u'p'), nullptr);
  ASSERT_NE(font->GetGlyph(u'q'), nullptr);
  // Two records exist for q; the second, 12 wide, must win over the first, 4 wide.
  EXPECT_EQ(font->GetGlyph(u'q')->advanceEdge, 12);
  EXPECT_EQ(font->GetGlyph(u'q')->sprite->width, 12.0f);
  ASSERT_NE(font->GetGlyph(0xFFFE), nullptr);  // the last slot is usable
  EXPECT_EQ(font->GetLineWidth(u"\uFFFF\uFFFE"), 3.0f);
}

TEST_F(FontFileTest, NoPagesMeansNoGlyphs) {
  tools::FontWriter writer;
  writer.glyphs = {Glyph(u'x', 0, 0, 4)};
  std::string bytes = Bytes(writer);
  // The page count, after the 8-byte header string and four 16-bit values.
  bytes[16] = '\xFF';
  // Read as a signed 16-bit value, 0xFFFF is -1, which counts as no pages. The glyph on page 0
  // then has no page to belong to and is dropped, yet the load succeeds.
  bytes[17] = '\xFF';  // -1
  WriteFile(2, bytes);

  THolder<CFont> font(new CFont);
  ASSERT_TRUE(font->Load(2));
  EXPECT_EQ(font->GetPageCount(), 0u);
  EXPECT_EQ(font->GetGlyph(u'x'), nullptr);
}

TEST_F(FontFileTest, FileCutShortKeepsWhatComesBeforeItsEnd) {
  tools::FontWriter writer;
  writer.metricA = 1;
  writer.metricB = 5;
  writer.metricC = 11;
  writer.pages = {SolidPage(32, 8, 0xFFFFFFFF)};
  writer.glyphs = {Glyph(u'a', 0, 0, 4), Glyph(u'b', 0, 8, 4), Glyph(u'c', 0, 16, 4)};
  const std::string whole = Bytes(writer);
  const size_t records = 20;  // header string 8, five values 10, glyph count 2, then 18 each
  ASSERT_EQ(whole.size(), records + 3 * 18);

  struct Case {
    const char* name;
    size_t length;
    float height;
    size_t pages;
    const char16_t* glyphs;  // the glyphs that must be there
  };
  // A record counts only when all its 18 bytes are there: 20 + 36 + 17 = 73 bytes is one short of
  // three records, so c is lost. Metrics follow the same rule: at 13 bytes one byte of C is
  // present, C stays 0 and the height is |0 - 1| = 1 instead of |11 - 1| = 10.
  const Case cases[] = {
      {"inside the third record", records + 2 * 18 + 17, 10, 1, u"ab"},
      {"after the second record", records + 2 * 18, 10, 1, u"ab"},
      {"inside the glyph count", records - 1, 10, 1, u""},
      {"inside metric C", 13, 1, 0, u""},  // A and B read, C still 0
      {"header only", 8, 0, 0, u""},
  };
  int number = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(number, whole.substr(0, c.length));
    THolder<CFont> font(new CFont);
    // Once the header is complete the load reports success, even with nothing after it.
    ASSERT_TRUE(font->Load(number++));
    EXPECT_EQ(font->GetHeight(), c.height);
    EXPECT_EQ(font->GetPageCount(), c.pages);
    const std::u16string expected = c.glyphs;
    for (const char16_t code : std::u16string(u"abc")) {
      EXPECT_EQ(font->GetGlyph(code) != nullptr, expected.find(code) != std::u16string::npos)
          << static_cast<char>(code);
    }
  }
}

TEST_F(FontFileTest, GlyphCountBeyondTheRecordsReadsTheRecordsThatAreThere) {
  tools::FontWriter writer;
  writer.pages = {SolidPage(32, 8, 0xFFFFFFFF)};
  writer.glyphs = {Glyph(u'a', 0, 0, 4)};
  std::string bytes = Bytes(writer);
  // The glyph count sits right after the page count, at offsets 18 and 19.
  bytes[18] = '\xFF';
  bytes[19] = '\xFF';  // 65535 records announced
  WriteFile(4, bytes);

  THolder<CFont> font(new CFont);
  ASSERT_TRUE(font->Load(4));
  // Reading stops at the end of the file, so the announced count is an upper limit.
  EXPECT_NE(font->GetGlyph(u'a'), nullptr);
}

}  // namespace
