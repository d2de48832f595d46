// Measuring and drawing with a font written by the font writer: advances,
// line breaks, alignment, scale and rotation, block layout through a
// transform, colours, opacity and blend modes, against recorded quads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/animation/transform.h"
#include "framework/services/resources/font.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/font_writer.h"

namespace {

using ZQ::THolder;
using ZQ::HGENS::CFont;

// Line height 16 (|18 - 2|), base offset 4 (|18 - 14|), spacing 1.
//   'a' 10 x 12, advance 10 + 1
//   'b' 20 x 12, x offset -2, advance |20 + 2| + 1 = 23
//   'c' 5 x 8, y offset 3, advance 5 + 1
//   'p' advance edge 10 over x offset 0; 'm' advance edge 0 over x offset 10
tools::FontWriter TestFont() {
  tools::FontWriter writer;
  writer.metricA = 2;
  writer.metricB = 14;
  writer.metricC = 18;
  writer.spacing = 1;
  writer.AddBoxGlyph(u'a', 10, 12, 0xFFFFFFFF);
  writer.AddBoxGlyph(u'b', 20, 12, 0xFFFFFFFF).xOffset = -2;
  writer.AddBoxGlyph(u'c', 5, 8, 0xFFFFFFFF).yOffset = 3;
  writer.AddBoxGlyph(u'p', 4, 4, 0xFFFFFFFF);
  tools::FontGlyph& p = writer.glyphs.back();
  // Finish p before the next glyph is added, since growing the list may move its elements.
  p.advanceEdge = 10;
  tools::FontGlyph& m = writer.AddBoxGlyph(u'm', 4, 4, 0xFFFFFFFF);
  m.xOffset = 10;
  m.advanceEdge = 0;
  return writer;
}

struct Corner {
  float x, y;
};

class FontLayoutTest : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure is checked
    // here before the folder is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TestFont().Save(data_.path(), 0));
    font_ = new CFont;
    ASSERT_TRUE(font_->Load(0));
    font_->SetBlendMode(2);
  }

  // The quads drawn by `draw` inside one scene.
  template <class F>
  std::vector<hgeQuad> Draw(F draw) {
    // Drawing needs an open scene. The recorder is cleared after the scene begins, so the result
    // holds just the quads of draw, in drawing order.
    HGE* hge = engine_.hge();
    EXPECT_TRUE(hge->Gfx_BeginScene());
    engine_.recorder().clear();
    draw();
    std::vector<hgeQuad> quads;
    for (const auto& call : engine_.recorder().callsOf("Quad")) quads.push_back(call.quad);
    hge->Gfx_EndScene();
    return quads;
  }
  std::vector<hgeQuad> Render(float x, float y, const char16_t* text, int horizontal) {
    return Draw([&] { font_->Render(x, y, text, horizontal); });
  }
  std::vector<hgeQuad> RenderAligned(const ZQ::CTransform& t, const char16_t* text, int horizontal,
                                     int vertical, int lines) {
    return Draw([&] { font_->RenderAligned(&t, text, horizontal, vertical, lines); });
  }
  // Corners run clockwise from v[0] at the top left, so v[2] is the bottom right.
  static void ExpectBox(const hgeQuad& q, float left, float top, float right, float bottom) {
    EXPECT_NEAR(q.v[0].x, left, 1e-4);
    EXPECT_NEAR(q.v[0].y, top, 1e-4);
    EXPECT_NEAR(q.v[2].x, right, 1e-4);
    EXPECT_NEAR(q.v[2].y, bottom, 1e-4);
    EXPECT_NEAR(q.v[1].x, right, 1e-4);
    EXPECT_NEAR(q.v[3].y, bottom, 1e-4);
  }

  THolder<CFont> font_;
};

TEST_F(FontLayoutTest, MeasuresAdvancesLinesAndMissingGlyphs) {
  struct Case {
    // A line break in the text is a backslash followed by the letter n. line is the width up to
    // the first break and text_ the width of the widest line. In the last case, with tracking 3, a
    // gives 10 + 1 + 3 = 14 and b gives 22 + 1 + 3 = 26.
    const char16_t* text;
    int tracking;
    float line;
    float text_;
  };
  // clang-format off
  const Case cases[] = {
      {u"", 0, 0, 0},
      {u"a", 0, 11, 11},
      {u"ab", 0, 34, 34},
      {u"azb", 0, 34, 34},          // 'z' has no glyph
      {u"pm", 2, 26, 26},           // 10 and |-10| each + 2 + 1
      {u"ab\\nc", 0, 34, 34},
      {u"c\\nab", 0, 6, 34},        // widest line after the break
      {u"a\\n\\nc", 0, 11, 11},
      {u"a\\", 0, 11, 11},          // a lone backslash is no break and has no glyph
      {u"a\\nb\\n", 3, 14, 26},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tracking " << c.tracking << " text of "
                                    << std::u16string(c.text).size() << " units");
    // Tracking stays in the font between cases, so each one sets it, zero included.
    font_->SetTracking(c.tracking);
    EXPECT_EQ(font_->GetLineWidth(c.text), c.line);
    EXPECT_EQ(font_->GetTextWidth(c.text), c.text_);
  }
  EXPECT_EQ(font_->GetLineWidth(nullptr), 0.0f);
  EXPECT_EQ(font_->GetHeight(), 16.0f);
  EXPECT_EQ(font_->GetBaseOffset(), 4);
}

TEST_F(FontLayoutTest, RenderPlacesGlyphsByOffsetAndAdvance) {
  const std::vector<hgeQuad> quads = Render(10.7f, 20.3f, u"azbc", 0);
  // The missing z draws nothing and takes no room, so b follows a directly.
  ASSERT_EQ(quads.size(), 3u);
  // At scale 1 the draw point is cut to whole pixels.
  ExpectBox(quads[0], 10, 20, 20, 32);
  ExpectBox(quads[1], 23, 20, 43, 32);  // 10.7 + 11 + 2, cut
  ExpectBox(quads[2], 44, 17, 49, 25);  // 10.7 + 34, cut; y offset 3
}

TEST_F(FontLayoutTest, RenderScalesAdvancesButNotTheYOffset) {
  font_->SetScale({2.0f, 2.0f});
  const std::vector<hgeQuad> quads = Render(10.7f, 20.3f, u"abc", 0);
  ASSERT_EQ(quads.size(), 3u);
  ExpectBox(quads[0], 10.7f, 20.3f, 30.7f, 44.3f);
  // Scale 2 doubles the advance of a to 22 and the x offset of b to 4, so b starts 26 from the
  // line start and is 40 wide.
  ExpectBox(quads[1], 10.7f + 22 + 4, 20.3f, 10.7f + 26 + 40, 44.3f);
  // The advances add up to 22 + 46 = 68. The y offset stays 3 while the height doubles from 8 to
  // 16, and the position keeps its fraction at this scale.
  ExpectBox(quads[2], 10.7f + 68, 20.3f - 3, 10.7f + 78, 20.3f - 3 + 16);
}

TEST_F(FontLayoutTest, RenderAlignsEachLineAndStepsDownByHeightAndSpacing) {
  struct Case {
    int horizontal;
    float firstLineLeft;   // where 'a' of "ab" starts
    float secondLineLeft;  // where 'c' starts
  };
  // Each line is shifted by its own width, 34 for ab and 6 for c: by half in mode 1, in full in
  // mode 2. Mode 7 has no alignment of its own and draws like 0.
  const Case cases[] = {
      {0, 100, 100}, {1, 100 - 17, 100 - 3}, {2, 100 - 34, 100 - 6}, {7, 100, 100}};
  font_->SetLineSpacing(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizontal);
    const std::vector<hgeQuad> quads = Render(100, 50, u"ab\\nc", c.horizontal);
    ASSERT_EQ(quads.size(), 3u);
    ExpectBox(quads[0], c.firstLineLeft, 50, c.firstLineLeft + 10, 62);
    EXPECT_NEAR(quads[1].v[0].x, c.firstLineLeft + 13, 1e-4);
    ExpectBox(quads[2], c.secondLineLeft, 50 + 20 - 3, c.secondLineLeft + 5, 50 + 20 + 5);
  }
}

TEST_F(FontLayoutTest, RenderRotatesTheLineAboutItsStart) {
  // A quarter turn on a screen whose y runs down takes (x, y) to (-y, x): the corner (0, 12) of
  // the first glyph lands at (-12, 0), and the advance of 11 moves the second glyph down to 61.
  const float angle = 1.5707964f;
  font_->SetRotation(angle);
  EXPECT_EQ(font_->GetRotation(), angle);
  const std::vector<hgeQuad> quads = Render(100, 50, u"aa", 0);
  ASSERT_EQ(quads.size(), 2u);
  // The line runs down the screen; each glyph is turned as well.
  EXPECT_NEAR(quads[0].v[0].x, 100, 1e-3);
  EXPECT_NEAR(quads[0].v[0].y, 50, 1e-3);
  EXPECT_NEAR(quads[0].v[1].x, 100, 1e-3);  // top-right: 10 along the line
  EXPECT_NEAR(quads[0].v[1].y, 60, 1e-3);
  EXPECT_NEAR(quads[0].v[3].x, 88, 1e-3);  // bottom-left: 12 across it
  EXPECT_NEAR(quads[1].v[0].x, 100, 1e-3);
  EXPECT_NEAR(quads[1].v[0].y, 61, 1e-3);
}

TEST_F(FontLayoutTest, RenderAlignedStartsByVerticalModeAndRoundsDown) {
  struct Case {
    const char16_t* text;
    // lines is given by the caller and not counted from the text. In vertical mode 64 it sets the
    // start: one line begins at 6, and with more the start is -((lines - 2) * 16 + 4) / 2, so 4
    // lines give -18.
    int horizontal, vertical, lines;
    float left, top;  // local corner of the first glyph
  };
  // clang-format off
  const Case cases[] = {
      {u"a", 0, 0, 1, 0, 0},
      {u"a", 0, 16, 1, 0, 12},   // height - base offset
      {u"a", 0, 32, 1, 0, 4},    // base offset
      {u"a", 0, 64, 1, 0, 6},    // (16 - 4) / 2
      {u"a", 0, 64, 3, 0, -10},  // -(16 + 4) / 2
      {u"a", 0, 64, 2, 0, -2},   // -4 / 2
      {u"c", 0, 64, 4, 0, -21},  // floor(-(32 + 4) / 2) - 3
      {u"a", 1, 0, 1, -6, 0},    // floor(-5.5)
      {u"ab", 2, 0, 1, -34, 0},
      {u"b", 0, 0, 1, 2, 0},     // x offset -2
  };
  // clang-format on
  ZQ::CTransform identity;
  font_->SetScale({3.0f, 3.0f});  // not used by the block drawing
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "h " << c.horizontal << " v " << c.vertical << " lines " << c.lines);
    const std::vector<hgeQuad> quads =
        RenderAligned(identity, c.text, c.horizontal, c.vertical, c.lines);
    ASSERT_FALSE(quads.empty());
    EXPECT_NEAR(quads[0].v[0].x, c.left, 1e-4);
    EXPECT_NEAR(quads[0].v[0].y, c.top, 1e-4);
  }
}

TEST_F(FontLayoutTest, RenderAlignedMapsGlyphCornersThroughTheTransform) {
  ZQ::CTransform t;
  t.position = {200, 100};
  t.scale = {2, 1};
  font_->SetLineSpacing(2);
  // Offsets are laid out in local units, then scaled by (2, 1) and moved by (200, 100): the left
  // edge of a goes from -17 to 200 - 34 = 166, and heights stay as they are.
  const std::vector<hgeQuad> quads = RenderAligned(t, u"ab\\nc", 1, 0, 2);
  ASSERT_EQ(quads.size(), 3u);
  // Line 1 starts at -17: 'a' spans -17..-7, 'b' -17 + 11 + 2 = -4 .. 16.
  ExpectBox(quads[0], 200 - 34, 100, 200 - 14, 112);
  ExpectBox(quads[1], 200 - 8, 100, 200 + 32, 112);
  // Line 2 at 0 + 16 + 2, starting at -3; 'c' hangs 3 up.
  ExpectBox(quads[2], 200 - 6, 100 + 15, 200 + 4, 100 + 23);

  ZQ::CTransform turned;
  turned.SetAngle(1.5707964f);
  const std::vector<hgeQuad> rotated = RenderAligned(turned, u"a", 0, 0, 1);
  ASSERT_EQ(rotated.size(), 1u);
  EXPECT_NEAR(rotated[0].v[1].x, 0, 1e-3);  // (10, 0) turns to (0, 10)
  EXPECT_NEAR(rotated[0].v[1].y, 10, 1e-3);
  // The bottom right corner (10, 12) turns to (-12, 10).
  EXPECT_NEAR(rotated[0].v[2].x, -12, 1e-3);
}

TEST_F(FontLayoutTest, GlyphsCarryColourOpacityAlphaAndBlend) {
  font_->SetColors(hgeColor(0.5f, 0.25f, 1.0f, 0.2f));
  font_->SetOpacity(0.5f);
  font_->SetBlendMode(3);
  std::vector<hgeQuad> quads = Render(0, 0, u"ab", 0);
  ASSERT_EQ(quads.size(), 2u);
  for (const hgeQuad& q : quads) {
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 0x7F and 0.25 * 255 = 63.75 gives
    // 0x3F. The alpha byte comes from the opacity 0.5; the colour's own alpha of 0.2 has no
    // effect.
    for (const hgeVertex& v : q.v) EXPECT_EQ(v.col, 0x7F7F3FFFu);
    EXPECT_EQ(q.blend, 1);
  }

  struct Opacity {
    float value;
    DWORD alpha;
  };
  // Opacity is held between 0 and 1, and NaN counts as 0. A fully transparent glyph is still drawn
  // as a quad.
  for (const Opacity o : {Opacity{1.0f, 0xFF}, Opacity{0.0f, 0}, Opacity{2.0f, 0xFF},
                          Opacity{-0.5f, 0}, Opacity{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(o.value);
    font_->SetOpacity(o.value);
    quads = Render(0, 0, u"a", 0);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].v[0].col, (o.alpha << 24) | 0x7F3FFFu);
  }
}

TEST_F(FontLayoutTest, BlendModesMapToEngineValuesAndZeroResetsTheColour) {
  struct Case {
    int mode;
    int blend;
  };
  font_->SetBlendMode(4);
  for (const Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{4, 0}, Case{5, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.mode);
    font_->SetBlendMode(c.mode);
    EXPECT_EQ(font_->GetEngineBlend(), c.blend);
  }
  // All channels are set to zero first, so that the return to white is visible. Mode 0 gives the
  // same engine value as mode 2 but also resets the colour.
  font_->SetColors(hgeColor(0.0f, 0.0f, 0.0f, 0.0f));
  font_->SetBlendMode(0);
  EXPECT_EQ(font_->GetEngineBlend(), 2);
  EXPECT_EQ(*font_->GetColors(), hgeColor(1.0f, 1.0f, 1.0f, 1.0f));
  const std::vector<hgeQuad> quads = Render(0, 0, u"a", 0);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].v[0].col, 0xFFFFFFFFu);
  EXPECT_EQ(quads[0].blend, 2);
}

TEST_F(FontLayoutTest, PrintfDrawsAtMost255Units) {
  const std::u16string many(299, u'a');
  std::vector<hgeQuad> quads = Draw([&] { font_->Printf(5, 6, u"a%s", many); });
  // The format makes 1 + 299 = 300 units. Each a is one quad, so 255 quads show where the text is
  // cut.
  EXPECT_EQ(quads.size(), 255u);
  quads = Draw([&] { font_->Printf(5, 6, u"%s%s", u"b", u"a"); });
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].v[0].x, 7, 1e-4);  // left-aligned, x offset -2
  EXPECT_NEAR(quads[1].v[0].x, 5 + 23, 1e-4);
}

}  // namespace
