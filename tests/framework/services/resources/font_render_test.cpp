// Glyphs drawn by the GL backend (SDL's offscreen driver) into a render
// target: each glyph box lands where its offsets and advances put it, with
// the font colour, the opacity and the blend applied to its page texels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "framework/core/animation/transform.h"
#include "framework/services/resources/font.h"
#include "tests/support/engine/data_folder_test.h"
#include "tests/support/engine/headless_engine.h"
#include "tests/support/temp_dir.h"
#include "tools/writers/font_writer.h"

namespace {

constexpr int kSize = 64;

struct Rgb {
  int r, g, b;
};

class FontRenderTest : public testsupport::DataFolderTest {
 protected:
  FontRenderTest() : DataFolderTest(testsupport::HeadlessOptions{.headless = false}) {}

  void SetUp() override {
    DataFolderTest::SetUp();
    if (HasFatalFailure()) return;

    // 'A' an opaque red box 4 x 6; 'B' a half-transparent white box 3 x 6
    // hanging 2 pixels lower; spacing 0, so each advance is its width.
    tools::FontWriter writer;
    writer.metricC = 8;
    writer.AddBoxGlyph(u'A', 4, 6, 0xFFFF0000);
    writer.AddBoxGlyph(u'B', 3, 6, 0x80FFFFFF).yOffset = -2;
    ASSERT_TRUE(writer.Save(data_.path(), 0));
    font_ = new ZQ::HGENS::CFont;
    ASSERT_TRUE(font_->Load(0));
  }

  // Draws into a cleared black target and gives its pixels.
  template <class F>
  std::vector<DWORD> Draw(F draw) {
    HGE* hge = engine_.hge();
    const HTARGET target = hge->Target_Create(kSize, kSize, false);
    EXPECT_NE(target, 0u);
    EXPECT_TRUE(hge->Gfx_BeginScene(target));
    hge->Gfx_Clear(0xFF000000);
    draw();
    hge->Gfx_EndScene();
    std::vector<DWORD> pixels;
    EXPECT_TRUE(engine::core::Engine::instance().graphics()->readPixels(target, pixels));
    hge->Target_Free(target);
    return pixels;
  }
  static void ExpectPixel(const std::vector<DWORD>& pixels, int x, int y, Rgb want) {
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
    const DWORD p = pixels[static_cast<size_t>(y) * kSize + x];
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_LE(std::abs(r - want.r), 1) << "red at " << x << "," << y;
    EXPECT_LE(std::abs(g - want.g), 1) << "green at " << x << "," << y;
    EXPECT_LE(std::abs(b - want.b), 1) << "blue at " << x << "," << y;
  }

  ZQ::THolder<ZQ::HGENS::CFont> font_;
};

TEST_F(FontRenderTest, GlyphBoxesTakeTheFontColourAndOpacity) {
  font_->SetBlendMode(2);  // colour x texel, alpha blended
  font_->SetColors(hgeColor(1.0f, 1.0f, 0.0f, 1.0f));
  const std::vector<DWORD> pixels = Draw([&] { font_->Render(10.6f, 5.0f, u"AB", 0); });
  // 'A' covers x 10..13 (10.6 cut), y 5..10: red x yellow.
  for (const auto& [x, y] : {std::pair{10, 5}, {13, 5}, {10, 10}, {13, 10}}) {
    ExpectPixel(pixels, x, y, {255, 0, 0});
  }
  // 'B' covers x 14..16 (10.6 + 4, cut), y 7..12: white x yellow at half alpha over black.
  for (const auto& [x, y] : {std::pair{14, 7}, {16, 12}}) ExpectPixel(pixels, x, y, {128, 128, 0});
  // Outside the boxes the target stays black.
  for (const auto& [x, y] : {std::pair{9, 5}, {14, 6}, {17, 8}, {12, 11}, {10, 4}}) {
    ExpectPixel(pixels, x, y, {0, 0, 0});
  }

  font_->SetOpacity(0.5f);
  const std::vector<DWORD> faded = Draw([&] { font_->Render(10.0f, 5.0f, u"A", 0); });
  ExpectPixel(faded, 11, 7, {127, 0, 0});  // alpha 127 over black
}

TEST_F(FontRenderTest, BlockThroughAScaledTransformDoublesTheBoxes) {
  font_->SetBlendMode(2);
  ZQ::CTransform t;
  t.position = {20, 30};
  t.scale = {2, 2};
  const std::vector<DWORD> pixels = Draw([&] { font_->RenderAligned(&t, u"A", 2, 0, 1); });
  // Right-aligned: local x -4..0, y 0..6, so x 12..19 and y 30..41 on the target.
  // Column 19 samples half-way into the page's transparent gap, so the right
  // edge is checked one column in.
  for (const auto& [x, y] : {std::pair{12, 30}, {18, 30}, {12, 41}, {18, 41}}) {
    ExpectPixel(pixels, x, y, {255, 0, 0});
  }
  for (const auto& [x, y] : {std::pair{11, 30}, {20, 35}, {15, 29}, {15, 42}}) {
    ExpectPixel(pixels, x, y, {0, 0, 0});
  }
}

}  // namespace
