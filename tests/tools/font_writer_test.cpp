// The font writer's bytes against the file layout, its box glyphs read back
// by the font loader, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/resources/font.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/font_writer.h"

namespace {

using namespace std::string_literals;

// Checks tools::FontWriter from both ends: the exact bytes it produces, and what the system's
// CFont makes of a saved font. The first two tests work in memory with FileBytes, covering the
// layout, the header length and the refusals. The last one packs box glyphs onto a page, saves the
// font to the data folder, loads it by the same number and compares glyph rectangles and pixels.
TEST(FontWriter, WritesHeaderMetricsAndRecordsMostSignificantByteFirst) {
  tools::FontWriter writer;
  writer.metricA = -1;
  writer.metricB = 0x0102;
  writer.metricC = 0x7F00;
  writer.spacing = -2;
  writer.pages = {tools::FontPage{1, 1, {0}}};
  tools::FontGlyph g;
  g.code = 0x20AC;
  g.page = 0;
  g.xOffset = -3;
  g.advanceEdge = 0x0405;
  g.yOffset = 6;
  g.x = 7;
  g.y = 8;
  g.width = 9;
  g.height = 0x0A0B;
  writer.glyphs = {g};

  std::string bytes;
  ASSERT_TRUE(writer.FileBytes(bytes));
  // The s suffix keeps the zero bytes inside these literals. The header is preceded by its length,
  // 7; negative values are in two's complement, so -1 is FF FF and -3 is FF FD. The page's pixels
  // do not appear in these bytes.
  const std::string expected = "\x07HGEFN10"s + "\xFF\xFF\x01\x02\x7F\x00\xFF\xFE"s + "\x00\x01"s +
                               "\x00\x01"s + "\x20\xAC\x00\x00\xFF\xFD\x04\x05\x00\x06"s +
                               "\x00\x07\x00\x08\x00\x09\x0A\x0B"s;
  EXPECT_EQ(bytes, expected);

  // A header of 200 bytes takes a two-byte length: 0xC8 0x01.
  writer.header = std::string(200, 'h');
  ASSERT_TRUE(writer.FileBytes(bytes));
  // The length is stored seven bits at a time, lowest first, with the top bit marking that more
  // follows: 200 = 72 + 1 * 128, giving 0x48 | 0x80 = 0xC8, then 0x01.
  EXPECT_EQ(bytes.substr(0, 3), "\xC8\x01h"s);
}

TEST(FontWriter, RefusesPagesThatDoNotMatchTheirSizeAndTooManyGlyphs) {
  // The old content shows that a refusal also empties the string.
  std::string bytes = "stale";
  tools::FontWriter writer;
  writer.pages = {tools::FontPage{2, 2, {0, 0, 0}}};
  EXPECT_FALSE(writer.FileBytes(bytes));
  EXPECT_TRUE(bytes.empty());
  // Here the pixel count does match 0 * 0, so it is the empty size itself that is refused.
  writer.pages = {tools::FontPage{0, 0, {}}};
  EXPECT_FALSE(writer.FileBytes(bytes));

  writer.pages.clear();
  // 0x10000 is one more than a two-byte count can hold; 0xFFFF is the largest that passes.
  writer.glyphs.resize(0x10000);
  EXPECT_FALSE(writer.FileBytes(bytes));
  writer.glyphs.resize(0xFFFF);
  EXPECT_TRUE(writer.FileBytes(bytes));
}

class FontWriterReadBack : public testsupport::DataFolderTest {
 protected:
};

TEST_F(FontWriterReadBack, BoxGlyphsLoadWithTheirRectanglesAndPixels) {
  tools::FontWriter writer;
  writer.metricC = 4;
  writer.AddBoxGlyph(u'A', 3, 2, 0xFFFF0000);
  writer.AddBoxGlyph(u'B', 2, 4, 0x8000FF00);
  ASSERT_EQ(writer.pages.size(), 1u);
  EXPECT_EQ(writer.pages[0].width, 7);  // 3, a gap, 2, a gap
  EXPECT_EQ(writer.pages[0].height, 4);
  ASSERT_TRUE(writer.Save(data_.path(), 12));

  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(12));
  EXPECT_EQ(font->GetHeight(), 4.0f);
  // The line is as wide as its glyphs, 3 + 2; the gaps on the page do not count.
  EXPECT_EQ(font->GetLineWidth(u"AB"), 5.0f);
  const ZQ::HGENS::tagChar* b = font->GetGlyph(u'B');
  ASSERT_NE(b, nullptr);
  // B starts after A's three columns and one gap column, at x 4.
  EXPECT_EQ(b->sprite->texX, 4.0f);
  EXPECT_EQ(b->sprite->width, 2.0f);
  EXPECT_EQ(b->sprite->height, 4.0f);

  HGE* hge = engine_.hge();
  const HTEXTURE page = font->GetPage(0)->handle;
  ASSERT_NE(page, 0u);
  const DWORD* pixels = hge->Texture_Lock(page, true);
  ASSERT_NE(pixels, nullptr);
  // Rows here are 7 pixels apart, so row 3 starts at 21. Both are copied out before the unlock,
  // after which the pointer must not be used.
  const std::vector<DWORD> row0(pixels, pixels + 7), row3(pixels + 21, pixels + 28);
  hge->Texture_Unlock(page);
  const DWORD r = 0xFFFF0000, g = 0x8000FF00;
  EXPECT_EQ(row0, (std::vector<DWORD>{r, r, r, 0, g, g, 0}));
  // A is only two rows high, so its columns are clear in row 3, while B fills all four rows.
  EXPECT_EQ(row3, (std::vector<DWORD>{0, 0, 0, 0, g, g, 0}));
}

}  // namespace
