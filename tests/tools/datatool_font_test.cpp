// Bitmap fonts from the data tool, read back by the font loader with their
// page textures; refusals, and a failed page that leaves the old font whole.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/services/resources/font.h"
#include "tests/tools/datatool_support.h"
#include "tools/writers/face_font_writer.h"
#include "tools/writers/png_writer.h"

namespace datatool {
namespace {

// The multiplier is odd, so multiplying by it modulo 2^32 sends different indices to different
// products, and the xor with the seed keeps them different. No two pixels of one pattern are
// therefore equal, and a shifted, swapped or skipped pixel shows up in a comparison. The cast
// comes before the multiplication so that it wraps as unsigned arithmetic and does not overflow an
// int.
std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
  std::vector<uint32_t> argb;
  for (int i = 0; i < width * height; ++i)
    argb.push_back(static_cast<uint32_t>(i + 1) * 2654435761u ^ seed);
  return argb;
}

// Puts two page pictures with known pixels into the source folder before a test body runs, so
// descriptions can name them and loaded textures can be compared with the arrays they came from.
// Page 0 is 8 x 4 and page 1 is 4 x 4; the rectangles, grids and refusals below depend on those
// sizes.
class DataToolFonts : public DataTool {
 protected:
  // The base set-up runs first, since the pictures go into the folder it shares with the tests. A
  // failed assertion here is fatal, so GoogleTest skips the test body and does not run it without
  // its pages.
  void SetUp() override {
    DataTool::SetUp();
    ASSERT_TRUE(tools::SavePng(sources_.file("pages/p0.png"), page0_.data(), 8, 4));
    ASSERT_TRUE(tools::SavePng(sources_.file("pages/p1.png"), page1_.data(), 4, 4));
  }

  // The arrays are row by row, width times height long, and must agree with the sizes passed to
  // SavePng in SetUp.
  const std::vector<uint32_t> page0_ = Pattern(8, 4, 0x12345678);
  const std::vector<uint32_t> page1_ = Pattern(4, 4, 0x9ABCDEF0);
};

TEST_F(DataToolFonts, GlyphsOnPagePicturesLoadWithTheirMetricsRectanglesAndPages) {
  // A glyph line reads: character, page, x, y, width, height, then optionally x offset, y offset
  // and advance. The three lines cover the short form, the full form with a negative offset, and a
  // form that stops before the advance. They also name their characters in three ways: a plain
  // letter, a U+ code and UTF-8 bytes.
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
  // The pages are stored under the font's number and their position in the description, not under
  // their source names: p0.png becomes 7_000.png and p1.png becomes 7_001.png.
  EXPECT_EQ(FilesBelow(data_.path()),
            (std::vector<std::string>{"Font/7.fnt", "Font/7/7_000.png", "Font/7/7_001.png"}));

  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(7));
  EXPECT_EQ(font->GetHeight(), 12.0f);
  EXPECT_EQ(font->GetBaseOffset(), 9);
  // Advances: spacing 1 + 3 (the width), 1 + |(-1 + 5) - (-1)|, 1 + 1.
  EXPECT_EQ(font->GetLineWidth(u"A"), 4.0f);
  // The sum is 4 for the A, 6 for the e with its acute and 2 for the euro sign. The middle glyph
  // is 2 wide but asks for an advance of 5, so a loader that used the width would give 9 here.
  EXPECT_EQ(font->GetLineWidth(u"A\u00E9\u20AC"), 12.0f);
  EXPECT_EQ(font->GetGlyph(u'B'), nullptr);

  ASSERT_EQ(font->GetPageCount(), 2u);
  const ZQ::HGENS::tagChar* e = font->GetGlyph(u'\u00E9');
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->xOffset, -1);
  EXPECT_EQ(e->yOffset, 2);
  // Comparing texture handles shows that the glyph kept its page number 1 and did not fall back to
  // the first page.
  EXPECT_EQ(e->sprite->GetTexture(), font->GetPage(1)->handle);
  EXPECT_EQ(
      (std::vector<float>{e->sprite->texX, e->sprite->texY, e->sprite->width, e->sprite->height}),
      (std::vector<float>{1, 0, 2, 3}));

  HGE* hge = engine_.hge();
  const HTEXTURE page = font->GetPage(1)->handle;
  ASSERT_NE(page, 0u);
  // The texture's width is the distance between rows in the locked memory. It can be larger than
  // the 4 pixels of the picture when the texture is padded, so the rows are copied one by one and
  // not as a single run of 16.
  const int pitch = hge->Texture_GetWidth(page);
  // The second argument locks the texture for reading only. The pointer is valid until the unlock,
  // which is why the pixels are copied out first and compared afterwards.
  const DWORD* pixels = hge->Texture_Lock(page, true);
  ASSERT_NE(pixels, nullptr);
  std::vector<uint32_t> loaded;
  for (int y = 0; y < 4; ++y)
    loaded.insert(loaded.end(), pixels + y * pitch, pixels + y * pitch + 4);
  hge->Texture_Unlock(page);
  EXPECT_EQ(loaded, page1_);
}

TEST_F(DataToolFonts, AGridGivesConsecutiveCharactersOneCellEach) {
  // The grid line reads: page, first character, cell width, cell height and an optional count.
  // Here it gives "a" to "e" a cell of 2 x 2. The rectangle of "z" lies over the cell of "a",
  // which is allowed: characters must be unique, rectangles need not be.
  const ToolRun run =
      Make("font", "height = 2\npage = pages/p0.png\ngrid = 0 a 2 2 5\nglyph = z 0 0 0 1 1\n",
           "Font/5.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(5));
  // Three grid cells of 2 and the 1 pixel "z" make 7, so the spacing is 0 when the description
  // leaves it out.
  EXPECT_EQ(font->GetLineWidth(u"abcz"), 7.0f);
  EXPECT_EQ(font->GetGlyph(u'f'), nullptr);  // only five cells asked for
  // Four cells of 2 x 2 a row on the 8 x 4 page: "e" starts the second row.
  const ZQ::HGENS::tagChar* e = font->GetGlyph(u'e');
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(
      (std::vector<float>{e->sprite->texX, e->sprite->texY, e->sprite->width, e->sprite->height}),
      (std::vector<float>{0, 2, 2, 2}));
  // "d" has index 3, the last cell of the first row, so it starts at 3 * 2 = 6. Together with "e"
  // at index 4 this fixes where the row wraps.
  const ZQ::HGENS::tagChar* d = font->GetGlyph(u'd');
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->sprite->texX, 6.0f);
}

TEST_F(DataToolFonts, BoxGlyphsMakeTheirOwnPage) {
  // A box line gives a character, a width, a height and a colour. With no page lines, the tool has
  // to draw the boxes on a page of its own. The second box is fully clear and serves as a space
  // with a width.
  const ToolRun run =
      Make("font", "height = 6\nbox = A 3 2 FFFF0000\nbox = U+0020 2 1 00000000\n", "Font/2.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(2));
  EXPECT_EQ(font->GetBaseOffset(), 6);  // the base defaults to the height
  // Box widths 3 + 2 + 3 with no spacing.
  EXPECT_EQ(font->GetLineWidth(u"A A"), 8.0f);
  ASSERT_EQ(font->GetPageCount(), 1u);
  EXPECT_NE(font->GetPage(0)->handle, 0u);
}

TEST_F(DataToolFonts, TheBuiltInTypefaceCoversPrintableAsciiAtItsScale) {
  // The first number after "pixels" is the scale and the second the colour. At scale 2 a letter
  // takes 5 x 7 font pixels, drawn 10 x 14, inside a 12 x 16 cell that leaves 2 clear pixels at
  // the right and at the bottom.
  const ToolRun run = Make("font", "height = 16\nspacing = 1\npixels = 2 FFFFFF00\n", "Font/6.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(6));
  for (char16_t code = 0x20; code <= 0x7E; ++code)
    EXPECT_NE(font->GetGlyph(code), nullptr) << int(code);
  // 0x7F is the first code after the printable range, so this checks the upper end of the
  // typeface.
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
  // The next texture row must repeat the first, because scale 2 doubles the pixels downwards as
  // well as across.
  const std::vector<uint32_t> second(pixels + 33 * pitch + 12, pixels + 33 * pitch + 22);
  hge->Texture_Unlock(page);
  const uint32_t y = 0xFFFFFF00;
  EXPECT_EQ(top, (std::vector<uint32_t>{0, 0, y, y, y, y, y, y, 0, 0}));
  EXPECT_EQ(second, top);
}

// The tests with a "face" line that must succeed read this installed file, so they fail on a
// machine that lacks it.
constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The glyph's rectangle on its page, read back from the loaded texture.
std::vector<uint32_t> GlyphPixels(HGE* hge, const ZQ::HGENS::CFont& font,
                                  const ZQ::HGENS::tagChar& glyph) {
  std::vector<uint32_t> pixels;
  const HTEXTURE page = glyph.sprite->GetTexture();
  const int pitch = hge->Texture_GetWidth(page);
  const DWORD* locked = hge->Texture_Lock(page, true);
  // An empty result means the lock failed. Callers have to check for it, since a test over all
  // pixels passes on an empty list.
  if (locked == nullptr) return pixels;
  const auto& s = *glyph.sprite;
  // The sprite keeps its rectangle as floats, which are cut to whole pixels here. The end row and
  // end column are exclusive, so the result holds width * height pixels, row by row.
  for (int y = static_cast<int>(s.texY); y < static_cast<int>(s.texY + s.height); ++y) {
    const DWORD* row = locked + y * pitch;
    pixels.insert(pixels.end(), row + static_cast<int>(s.texX),
                  row + static_cast<int>(s.texX + s.width));
  }
  hge->Texture_Unlock(page);
  return pixels;
}

// The top and bottom of a glyph drawn on a line whose top is at 0.
int Top(const ZQ::HGENS::tagChar& glyph) { return -glyph.yOffset; }
// The result is the first row below the glyph, not its last row. With a yOffset of -5 and a height
// of 10, the glyph starts at row 5 and this returns 15. A letter standing on the baseline
// therefore has a bottom equal to the font's base offset.
int Bottom(const ZQ::HGENS::tagChar& glyph) {
  return -glyph.yOffset + static_cast<int>(glyph.sprite->height);
}

TEST_F(DataToolFonts, AFaceRendersTheLatinLettersThatTheFontLoaderPlacesOnTheBaseline) {
  const ToolRun run =
      Make("font", std::string("face = ") + kDejaVuSans + "\nsize = 20\n", "Font/4.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(4));
  // The description has no range line, so the face must supply the tool's default Latin ranges.
  // Both ends of a range are included.
  for (const tools::CharacterRange& range : tools::LatinRanges()) {
    for (unsigned code = range.first; code <= range.last; ++code)
      EXPECT_NE(font->GetGlyph(static_cast<char16_t>(code)), nullptr) << code;
  }
  // 0x7F and 0x180 lie outside the default ranges, one in a gap and one past the end, so no glyph
  // may be made for them.
  EXPECT_EQ(font->GetGlyph(0x7F), nullptr);
  EXPECT_EQ(font->GetGlyph(0x180), nullptr);

  // The face's line spacing and ascent at 20 pixels.
  const int base = font->GetBaseOffset();
  EXPECT_GT(font->GetHeight(), 20.0f);
  EXPECT_GE(base, 15);
  EXPECT_LT(base, font->GetHeight());

  const ZQ::HGENS::tagChar *x = font->GetGlyph(u'x'), *p = font->GetGlyph(u'p'),
                           *e = font->GetGlyph(u'e'), *eDiaeresis = font->GetGlyph(u'\u00EB'),
                           *z = font->GetGlyph(u'Z');
  // These glyphs are dereferenced below, so a missing one has to stop the test. The "o" is checked
  // too because the line width of the whole word relies on it.
  ASSERT_TRUE(x && p && e && eDiaeresis && z && font->GetGlyph(u'o'));
  // One pixel of tolerance allows for rounding when the outline is turned into pixels.
  EXPECT_NEAR(Bottom(*x), base, 1) << "x sits on the baseline";
  EXPECT_GT(Bottom(*p), base + 2) << "p reaches below it";
  EXPECT_EQ(Bottom(*eDiaeresis), Bottom(*e));
  EXPECT_LT(Top(*eDiaeresis), Top(*e) - 2) << "the diaeresis stands above the e";
  // The accented letter must advance as far as the plain one, even though its picture is taller.
  EXPECT_EQ(font->GetLineWidth(u"\u00EB"), font->GetLineWidth(u"e"));
  EXPECT_GT(font->GetLineWidth(u"Zo\u00EB"), 30.0f);

  // Smoothed white: full coverage inside the Z's strokes, none at a corner
  // of the e's box that the diaeresis leaves clear.
  const std::vector<uint32_t> zPixels = GlyphPixels(engine_.hge(), *font, *z);
  // Without this check the all_of below would pass on an empty list and prove nothing.
  ASSERT_FALSE(zPixels.empty());
  EXPECT_NE(std::find(zPixels.begin(), zPixels.end(), 0xFFFFFFFFu), zPixels.end());
  // Smoothing may change the alpha but not the colour: 0x80FFFFFF passes, while 0x80808080, a
  // colour already multiplied by its alpha, fails. Fully clear pixels may hold any colour.
  EXPECT_TRUE(std::all_of(zPixels.begin(), zPixels.end(), [](uint32_t pixel) {
    return pixel >> 24 == 0 || (pixel & 0xFFFFFF) == 0xFFFFFF;
  }));
  const std::vector<uint32_t> dots = GlyphPixels(engine_.hge(), *font, *eDiaeresis);
  const int width = static_cast<int>(eDiaeresis->sprite->width);
  ASSERT_GT(width, 0);
  // The first `width` pixels are the top row of the rectangle. Ink there shows that the box begins
  // at the dots, with no empty row above them.
  const bool inkOnTop = std::any_of(dots.begin(), dots.begin() + width,
                                    [](uint32_t pixel) { return pixel >> 24 != 0; });
  EXPECT_TRUE(inkOnTop);
}

TEST_F(DataToolFonts, AFaceRendersAtEachSizeOnAsManyPagesAsItFills) {
  // No height is given for either font, so both line heights come from the face. That makes the
  // ratio of 64 to 16 testable as 4.
  ASSERT_EQ(
      Make("font", std::string("face = ") + kDejaVuSans + "\nsize = 16\n", "Font/1.fnt").status, 0);
  ASSERT_EQ(Make("font",
                 std::string("face = ") + kDejaVuSans +
                     "\nsize = 64\ncolour = FF2040A0\nspacing = 1\nbase = 50\n",
                 "Font/2.fnt")
                .status,
            0);
  ZQ::THolder<ZQ::HGENS::CFont> small(new ZQ::HGENS::CFont), large(new ZQ::HGENS::CFont);
  ASSERT_TRUE(small->Load(1));
  ASSERT_TRUE(large->Load(2));
  EXPECT_NEAR(large->GetHeight() / small->GetHeight(), 4.0f, 0.3f);
  const std::u16string text = u"Zo\u00EB \u00E9t\u00E9 \u0141\u00F3d\u017A";
  // The large font adds 1 pixel after each of the 12 characters and the small one adds none. Those
  // 12 pixels come off before the widths are compared, or the ratio would be too high. All the
  // letters fit one 16-bit unit, so size() is the number of characters.
  const float spacing = static_cast<float>(text.size());
  EXPECT_NEAR((large->GetLineWidth(text.c_str()) - spacing) / small->GetLineWidth(text.c_str()),
              4.0f, 0.3f);
  EXPECT_EQ(large->GetBaseOffset(), 50) << "the description's base replaces the face's";

  ASSERT_EQ(small->GetPageCount(), 1u);
  ASSERT_GT(large->GetPageCount(), 1u);
  // The last letter lies on a later page; it is drawn there in the colour.
  const ZQ::HGENS::tagChar* last = large->GetGlyph(u'\u017F');
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->sprite->GetTexture(), large->GetPage(large->GetPageCount() - 1)->handle);
  const std::vector<uint32_t> pixels = GlyphPixels(engine_.hge(), *large, *last);
  // An exact match needs a pixel with full coverage, where the alpha is FF and the colour is the
  // one in the description.
  EXPECT_NE(std::find(pixels.begin(), pixels.end(), 0xFF2040A0u), pixels.end());
}

TEST_F(DataToolFonts, AFaceGivesTheRangesAskedFor) {
  // Explicit ranges replace the default Latin set and do not add to it, so the space and the small
  // letters are absent below. Two range lines add up, and a range may hold a single character.
  const ToolRun run = Make(
      "font",
      std::string("face = ") + kDejaVuSans + "\nsize = 12\nrange = A C\nrange = U+20AC U+20AC\n",
      "Font/3.fnt");
  ASSERT_EQ(run.status, 0) << run.output;
  ZQ::THolder<ZQ::HGENS::CFont> font(new ZQ::HGENS::CFont);
  ASSERT_TRUE(font->Load(3));
  for (const char16_t code : {u'A', u'B', u'C', u'\u20AC'})
    EXPECT_NE(font->GetGlyph(code), nullptr);
  for (const char16_t code : {u' ', u'D', u'a', u'\u00E9'})
    EXPECT_EQ(font->GetGlyph(code), nullptr);
}

TEST_F(DataToolFonts, RefusesGlyphsThatTheFontCannotHold) {
  // The name labels a failure, the description and the output go to the tool, and the message is
  // the text that tells this refusal from the others.
  struct Case {
    const char* name;
    std::string description;
    std::string output;
    std::string message;
  };
  const std::string pages = "height = 8\npage = pages/p0.png\n";
  // Some cases sit just past a limit. OutsideItsPage reaches 6 + 3 = 9 on a page 8 wide, and
  // GridTooLarge asks for 9 cells where 4 x 2 fit. GridOverAGlyph gives no count, so the grid
  // fills its 8 cells with "a" to "h" and meets the existing "c". OutsideAUnit uses a character
  // that needs two 16-bit units. FaceWithPixels names a font file that is not there, yet the clash
  // between the lines is what must be reported.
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
      {"FaceWithoutSize", std::string("face = ") + kDejaVuSans + "\n", "Font/1.fnt",
       "source.txt:1: \"size = <pixels>\" is missing"},
      {"FaceSize", std::string("face = ") + kDejaVuSans + "\nsize = 3\n", "Font/1.fnt",
       "source.txt:2: expected a size from 4 to 256 pixels"},
      {"FaceNotAFont", "face = pages/p0.png\nsize = 12\n", "Font/1.fnt",
       "source.txt:1: cannot read " + sources_.file("pages/p0.png") + " as a font"},
      {"FaceWithPixels", "face = x.ttf\nsize = 12\npixels = 1 FFFFFFFF\n", "Font/1.fnt",
       "source.txt:1: \"face\" makes its own pages"},
      {"SizeWithoutFace", "height = 8\npixels = 1 FFFFFFFF\nsize = 12\n", "Font/1.fnt",
       "source.txt:3: \"size\" belongs to a \"face\" line"},
      {"RangeBackwards", std::string("face = ") + kDejaVuSans + "\nsize = 12\nrange = z a\n",
       "Font/1.fnt", "source.txt:3: expected \"<first char> <last char>\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Make("font", c.description, c.output), c.message, c.output);
  }
  // Checked once after all the cases, this also catches stray files under names other than the
  // requested output, such as pages left by a refused font.
  EXPECT_TRUE(FilesBelow(data_.path()).empty());
}

TEST_F(DataToolFonts, APageThatCannotBeWrittenLeavesTheOldFontFile) {
  ASSERT_TRUE(data_.write("Font/4.fnt", "old font"));
  // A plain file at this path keeps the tool from creating the folder for the page pictures, so
  // writing the first page fails although the description is valid.
  ASSERT_TRUE(data_.write("Font/4", "a file where the page folder belongs"));
  const ToolRun run =
      Make("font", "height = 8\npage = pages/p0.png\nglyph = A 0 0 0 1 1\n", "Font/4.fnt");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("cannot write " + data_.file("Font/4/4_000.png")), std::string::npos)
      << run.output;
  // The font file may be replaced only after its pages are written. In the other order this
  // failure would leave a new font that points to missing pages.
  EXPECT_EQ(data_.read("Font/4.fnt"), "old font");
  // The listing also shows that no partly written or temporary file stays behind.
  EXPECT_EQ(FilesBelow(data_.path()), (std::vector<std::string>{"Font/4", "Font/4.fnt"}));
}

}  // namespace
}  // namespace datatool
