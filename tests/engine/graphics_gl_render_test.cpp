// The GL renderer drawing into targets and the back buffer under the
// offscreen driver, checked by reading the pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/headless/recorder.h"
#include "tests/engine/graphics_gl_fixture.h"

using namespace graphics_test;

namespace {

// Draws small scenes with the GL backend and compares pixels with values worked out on the CPU or
// written out by hand. A test usually makes a target, opens a scene on it, clears, draws, ends the
// scene and only then reads the pixels. Later groups cover clipping, batches, call order and
// lines. Draw calls may be queued, so several tests change or free something between two draws and
// check that the earlier one still shows the old state.
struct Rgba {
  double r, g, b, a;
};

// Scales each channel to the range 0 to 1, in which the blend formula below multiplies.
Rgba unpack(DWORD c) {
  return {redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0, alphaOf(c) / 255.0};
}

// What the blend bits should give: the texel combined with the vertex colour
// by bit 0, then blended over the destination by bit 1, one function for
// colour and alpha alike.
DWORD expectedBlend(DWORD texel, DWORD vertex, DWORD dest, int blend) {
  const Rgba t = unpack(texel), v = unpack(vertex), d = unpack(dest);
  Rgba s;
  if (blend & BLEND_COLORADD) {
    // Only the colour parts are added, each capped at 1. Alpha is multiplied in both modes.
    s = {std::min(1.0, t.r + v.r), std::min(1.0, t.g + v.g), std::min(1.0, t.b + v.b), t.a * v.a};
  } else {
    s = {t.r * v.r, t.g * v.g, t.b * v.b, t.a * v.a};
  }
  // The share of the destination that stays: 1 - alpha for alpha blending, all of it for additive
  // blending.
  const double keep = (blend & BLEND_ALPHABLEND) ? 1.0 - s.a : 1.0;
  auto channel = [&](double src, double dst) {
    // Alpha goes through the same formula as colour, so it is multiplied by itself. With alpha 128
    // over 255 this gives 0.502 * 0.502 + 1 * 0.498 = 0.75, which is 191 or 0xBF, not 255. The cap
    // matters for additive blending, where the sum can pass 1.
    return static_cast<DWORD>(std::lround(std::min(1.0, src * s.a + dst * keep) * 255.0));
  };
  return channel(s.a, d.a) << 24 | channel(s.r, d.r) << 16 | channel(s.g, d.g) << 8 |
         channel(s.b, d.b);
}

::testing::AssertionResult near(DWORD actual, DWORD expected, int tolerance) {
  // The channels are compared one by one, because a difference of one step in red would be 65536
  // in the packed number.
  const int diffs[4] = {alphaOf(actual) - alphaOf(expected), redOf(actual) - redOf(expected),
                        greenOf(actual) - greenOf(expected), blueOf(actual) - blueOf(expected)};
  for (int d : diffs) {
    if (std::abs(d) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "%08X, expected %08X", actual, expected);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GlGraphicsTest, BlendModesTexturedAndUntextured) {
  const DWORD background = 0xFF000040;
  const DWORD texel = 0xFFC86428;
  const DWORD vertex = 0x8080FF40;
  const HTEXTURE tex = texture(1, 1, {texel});
  const HTARGET target = graphics_->targetCreate(16, 16);
  // The values 0 to 3 are the four combinations of the two blend bits.
  for (int blend = 0; blend < 4; ++blend) {
    for (const bool textured : {false, true}) {
      ASSERT_TRUE(graphics_->beginScene(target));
      graphics_->clear(background);
      graphics_->renderQuad(makeQuad(0, 0, 16, 16, vertex, textured ? tex : 0, blend));
      graphics_->endScene();
      // An untextured quad must act as if its texel were opaque white. The textured case with
      // multiplied colour and alpha blending, for example, should give 0xBF323225: red is 200 *
      // 128 / 255 = 100, halved by alpha to 50, and blue keeps about 32 of the background's 64.
      const DWORD expected =
          expectedBlend(textured ? texel : 0xFFFFFFFF, vertex, background, blend);
      EXPECT_TRUE(near(pixel(target, 5, 5), expected, 1))
          << "blend " << blend << (textured ? " textured" : " untextured");
    }
  }
}

TEST_F(GlGraphicsTest, BlendFactsMeasuredOnMesaHoldExactly) {
  struct Case {
    const char* what;
    DWORD background, texel, vertex;
    int blend;
    DWORD expected;
  };
  // The expected colours are written out, so this test does not depend on expectedBlend being
  // right. In the first case alpha 128 turns red into 0x80 and leaves 0x20 of the blue 0x40. In
  // the second the blue stays whole and the alpha sum is capped at 0xFF.
  const Case cases[] = {
      {"alpha-blended red", 0xFF000040, 0xFFFFFFFF, 0x80FF0000, BLEND_ALPHABLEND, 0xBF800020},
      {"additive green", 0xFF000040, 0xFFFFFFFF, 0x8000FF00, BLEND_ALPHAADD, 0xFF008040},
      {"multiply over yellow", 0xFF000000, 0xFFFFFF00, 0xFF80FFFF, BLEND_DEFAULT, 0xFF80FF00},
      {"target alpha after a = 128 over 255", 0xFF000000, 0xFFFFFFFF, 0x80FFFFFF, BLEND_DEFAULT,
       0xBF808080},
  };
  const HTARGET target = graphics_->targetCreate(8, 8);
  for (const Case& c : cases) {
    const HTEXTURE tex = texture(1, 1, {c.texel});
    ASSERT_TRUE(graphics_->beginScene(target));
    graphics_->clear(c.background);
    graphics_->renderQuad(makeQuad(0, 0, 8, 8, c.vertex, tex, c.blend));
    graphics_->endScene();
    // A tolerance of 0, unlike the other blend tests: these results are expected to the last step.
    EXPECT_TRUE(near(pixel(target, 3, 3), c.expected, 0)) << c.what;
    graphics_->textureFree(tex);
  }
}

TEST_F(GlGraphicsTest, VertexColoursKeepTheirChannelOrderAndInterpolate) {
  const HTARGET target = graphics_->targetCreate(32, 32);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  // Three different channel values, so a swap of red and blue would read back as 0xFF332211.
  graphics_->renderQuad(makeQuad(0, 0, 4, 4, 0xFF112233, 0, BLEND_DEFAULT));
  hgeQuad q = makeQuad(0, 8, 32, 24, 0xFFFFFFFF, 0, BLEND_DEFAULT);
  q.v[0].col = 0xFFFF0000;
  q.v[1].col = 0xFF00FF00;
  q.v[2].col = 0xFF0000FF;
  q.v[3].col = 0xFFFFFFFF;
  graphics_->renderQuad(q);
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  EXPECT_EQ(px[1 * 32 + 1], 0xFF112233u);
  // Pixel centres lie inside the quad, not on its corners. The centre of x = 1 is 1.5 of 32 pixels
  // in, so red has already dropped by about 12 of 255; hence the tolerance of 16.
  EXPECT_TRUE(near(px[8 * 32 + 1], 0xFFFF0000, 16));
  EXPECT_TRUE(near(px[8 * 32 + 31], 0xFF00FF00, 16));
  EXPECT_TRUE(near(px[31 * 32 + 31], 0xFF0000FF, 16));
  EXPECT_TRUE(near(px[31 * 32 + 0], 0xFFFFFFFF, 16));
}

TEST_F(GlGraphicsTest, AlphaOfTexelsBlendsOverTheBackground) {
  const std::vector<DWORD> texels = {0x00FF0000, 0x80FF0000, 0xFFFF0000};
  const std::vector<unsigned char> png = encodePicture(texels, 3, 1, FileKind::Png);
  const HTEXTURE tex = graphics_->textureLoad(png.data(), png.size());
  ASSERT_NE(tex, 0u);
  const HTARGET target = graphics_->targetCreate(3, 1);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000040);
  // The quad is as large as the picture, 3 by 1, so each texel lands on one pixel and can be
  // checked by its index.
  graphics_->renderQuad(makeQuad(0, 0, 3, 1, 0xFFFFFFFF, tex, BLEND_DEFAULT));
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(near(px[i], expectedBlend(texels[i], 0xFFFFFFFF, 0xFF000040, BLEND_DEFAULT), 1))
        << i;
  }
  EXPECT_EQ(px[0], 0xFF000040u) << "a transparent texel leaves the background";
}

TEST_F(GlGraphicsTest, TargetIsUprightLikeDrawingDirectly) {
  // The picture is the same neither mirrored nor upside down, so any flip shows in the
  // comparisons. Its colours are opaque, so the target's alpha stays 255 throughout.
  auto drawPicture = [&] {
    graphics_->clear(0xFF000000);
    graphics_->renderQuad(makeQuad(0, 0, 8, 4, 0xFFFF0000, 0, BLEND_DEFAULT));
    graphics_->renderQuad(makeQuad(20, 16, 12, 8, 0xFF00FF00, 0, BLEND_DEFAULT));
    graphics_->renderQuad(makeQuad(2, 18, 3, 3, 0xFF0000FF, 0, BLEND_DEFAULT));
  };
  ASSERT_TRUE(graphics_->beginScene(0));
  drawPicture();
  graphics_->endScene();
  const std::vector<DWORD> direct = read(0);

  const HTARGET target = graphics_->targetCreate(kWidth, kHeight);
  ASSERT_TRUE(graphics_->beginScene(target));
  drawPicture();
  graphics_->endScene();
  EXPECT_EQ(read(target), direct) << "a target holds its top row first";

  ASSERT_TRUE(graphics_->beginScene(0));
  // Grey occurs nowhere in the picture, so a place that the target's quad fails to cover would
  // show.
  graphics_->clear(0xFF808080);
  graphics_->renderQuad(
      makeQuad(0, 0, kWidth, kHeight, 0xFFFFFFFF, graphics_->targetTexture(target), BLEND_DEFAULT));
  graphics_->endScene();
  // Drawing the target as a texture at its own size must give the picture back pixel for pixel,
  // neither flipped nor blurred.
  EXPECT_EQ(read(0), direct);
  EXPECT_EQ(direct[0], 0xFFFF0000u);
  // Pixel (3, 19) lies inside the small blue square, which covers x 2 to 4 and y 18 to 20. This
  // proves that the compared pictures are not both empty.
  EXPECT_EQ(direct[19 * kWidth + 3], 0xFF0000FFu);
}

TEST_F(GlGraphicsTest, WrapRepeatsClampStretchesAndTheZeroLineKeepsTheWrap) {
  const HTEXTURE tex = texture(2, 1, {0xFFFF0000, 0xFF0000FF});
  const HTARGET target = graphics_->targetCreate(4, 3);
  auto& recorder = engine::headless::Recorder::instance();
  recorder.clear();
  // The recorder is one shared instance, so it is cleared and enabled just for this scene, then
  // disabled and cleared again for the tests that follow.
  recorder.setEnabled(true);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  graphics_->setTextureAddress(HGE_TEXADDRESS_WRAP);
  // The texture coordinate runs to 2 over four pixels, so their centres sample at 0.25, 0.75, 1.25
  // and 1.75. Wrapping gives red, blue, red, blue; clamping holds the last texel and gives red,
  // blue, blue, blue.
  graphics_->renderQuad(makeQuad(0, 1, 4, 1, 0xFFFFFFFF, tex, BLEND_DEFAULT, 2.0f, 1.0f));
  graphics_->renderLine(0, 0, 0, 0, 0xFFFFFFFF, 0.5f);
  // The mode changes while the scene is still open. The wrapped quad before it must keep the mode
  // it was drawn with, even if it has not reached GL yet.
  graphics_->setTextureAddress(HGE_TEXADDRESS_CLAMP);
  graphics_->renderQuad(makeQuad(0, 2, 4, 1, 0xFFFFFFFF, tex, BLEND_DEFAULT, 2.0f, 1.0f));
  graphics_->endScene();
  recorder.setEnabled(false);

  const std::vector<DWORD> px = read(target);
  const std::vector<DWORD> nothing(px.begin(), px.begin() + 4);
  const std::vector<DWORD> wrapped(px.begin() + 4, px.begin() + 8);
  const std::vector<DWORD> clamped(px.begin() + 8, px.begin() + 12);
  EXPECT_EQ(nothing, std::vector<DWORD>(4, 0xFF000000)) << "the zero-length line draws nothing";
  EXPECT_EQ(wrapped, (std::vector<DWORD>{0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}));
  EXPECT_EQ(clamped, (std::vector<DWORD>{0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));

  const auto quads = recorder.callsOf("Quad");
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].textureAddress, HGE_TEXADDRESS_WRAP);
  EXPECT_EQ(quads[1].textureAddress, HGE_TEXADDRESS_CLAMP);
  // The line of length zero leaves no pixel, but the call itself is still recorded.
  EXPECT_EQ(recorder.callsOf("Line").size(), 1u);
  recorder.clear();
}

TEST_F(GlGraphicsTest, LinesAreOnePixelWide) {
  const HTARGET target = graphics_->targetCreate(8, 4);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  graphics_->renderLine(1, 2, 6, 2, 0xFFFFFFFF, 0.5f);
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  for (int x = 0; x < 8; ++x) {
    // The line lights x 1 to 5: the pixel of the last endpoint, x = 6, stays dark. The rows above
    // and below must stay dark too.
    EXPECT_EQ(px[2 * 8 + x], x >= 1 && x < 6 ? 0xFFFFFFFFu : 0xFF000000u) << x;
    EXPECT_EQ(px[1 * 8 + x], 0xFF000000u) << x;
    EXPECT_EQ(px[3 * 8 + x], 0xFF000000u) << x;
  }
}

namespace {

// One rectangle handed to setClipping and the area that should then be drawn. The expected edges
// are half open: left and top are inside, right and bottom are not.
struct ClipCase {
  const char* what;
  int x, y, w, h;
  int left, top, right, bottom;  // expected drawn area; right <= left = nothing
};

// Four zeros turn clipping off, while a rectangle with only its width at zero lets nothing
// through. A rectangle reaching outside loses that part and is not moved: -4 with width 12 ends at
// 8, so x 0 to 7 remain.
const ClipCase kClipCases[] = {
    {"inside", 4, 4, 8, 6, 4, 4, 12, 10},
    {"off", 0, 0, 0, 0, 0, 0, 32, 24},
    {"partly outside top-left", -4, -4, 12, 12, 0, 0, 8, 8},
    {"partly outside bottom-right", 28, 20, 100, 100, 28, 20, 32, 24},
    {"wholly outside", 40, 40, 5, 5, 0, 0, 0, 0},
    {"empty", 5, 5, 0, 3, 0, 0, 0, 0},
};

}  // namespace

// Runs each clipping test twice, with true for the back buffer and false for a target, since both
// must clip alike.
class GlClippingTest : public GlGraphicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GlClippingTest, ClipsToTheClampedRectangle) {
  // On the back buffer (which is larger) the picture lies in its top-left corner.
  const bool onScreen = GetParam();
  const HTARGET target = onScreen ? 0 : graphics_->targetCreate(32, 24);
  // The row length of the pixels read back. It differs from the picture's 32 columns on the
  // screen, where rows are 64 long.
  const int width = onScreen ? kWidth : 32;
  for (const ClipCase& c : kClipCases) {
    ASSERT_TRUE(graphics_->beginScene(target));
    graphics_->clear(0xFF000000);
    graphics_->setClipping(c.x, c.y, c.w, c.h);
    graphics_->renderQuad(makeQuad(0, 0, 32, 24, 0xFFFFFFFF, 0, BLEND_DEFAULT));
    graphics_->endScene();
    const std::vector<DWORD> px = read(target);
    // Wrong pixels are counted and reported once per case, rather than with one failure for each
    // of 768 pixels.
    int wrong = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        if (px[y * width + x] != (inside ? 0xFFFFFFFFu : 0xFF000000u)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST_P(GlClippingTest, ClearFillsTheWholeTargetWhileClippingIsSet) {
  const bool onScreen = GetParam();
  const HTARGET target = onScreen ? 0 : graphics_->targetCreate(32, 24);
  ASSERT_TRUE(graphics_->beginScene(target));
  // The clip is set before the clear on purpose: the clear has to ignore it but must not remove
  // it.
  graphics_->setClipping(4, 4, 4, 4);
  graphics_->clear(0xFF00FF00);
  graphics_->renderQuad(makeQuad(0, 0, 32, 24, 0xFFFF0000, 0, BLEND_DEFAULT));
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  const int width = onScreen ? kWidth : 32;
  const int height = onScreen ? kHeight : 24;
  int red = 0, green = 0;
  for (DWORD p : px) {
    red += p == 0xFFFF0000u;
    green += p == 0xFF00FF00u;
  }
  // Only the 4 by 4 clip area may turn red, which is 16 pixels. All the others stay green: 752 in
  // the target and 3056 on the screen.
  EXPECT_EQ(red, 16) << "the clip still holds for quads after the clear";
  EXPECT_EQ(green, width * height - 16);
}

TEST_P(GlClippingTest, EveryNewSceneStartsUnclipped) {
  const bool onScreen = GetParam();
  const HTARGET target = onScreen ? 0 : graphics_->targetCreate(32, 24);
  ASSERT_TRUE(graphics_->beginScene(target));
  // This scene leaves a clip of a single pixel behind. The next one sets none, so pixel (20, 20)
  // turns blue only if beginScene has reset it.
  graphics_->setClipping(0, 0, 1, 1);
  graphics_->endScene();
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->renderQuad(makeQuad(0, 0, 32, 24, 0xFF0000FF, 0, BLEND_DEFAULT));
  graphics_->endScene();
  EXPECT_EQ(pixel(target, 20, 20), 0xFF0000FFu);
}

INSTANTIATE_TEST_SUITE_P(ScreenAndTarget, GlClippingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Turns the parameter into the ending of the test's name, so a failure
                           // tells which of the two was drawn into.
                           return info.param ? "Screen" : "Target";
                         });

TEST_F(GlGraphicsTest, AFrameWithoutClearKeepsThePreviousFrame) {
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->clear(0xFF000000);
  graphics_->renderQuad(makeQuad(0, 0, 4, 4, 0xFFFF0000, 0, BLEND_DEFAULT));
  graphics_->endScene();
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->renderQuad(makeQuad(8, 0, 4, 4, 0xFF00FF00, 0, BLEND_DEFAULT));
  graphics_->endScene();
  // A third scene that draws nothing. After it the quads of both earlier frames must still be
  // there, so the picture must not depend on which buffer a swap brings to the front.
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->endScene();
  EXPECT_EQ(pixel(0, 1, 1), 0xFFFF0000u);
  EXPECT_EQ(pixel(0, 9, 1), 0xFF00FF00u);
  EXPECT_EQ(pixel(0, 20, 20), 0xFF000000u);
}

TEST_F(GlGraphicsTest, TexturesPickUpUnlockedPixelsFromTheNextDraw) {
  const HTEXTURE tex = texture(4, 4, std::vector<DWORD>(16, 0xFFFF0000));
  const HTARGET target = graphics_->targetCreate(4, 4);
  ASSERT_TRUE(graphics_->beginScene(target));
  // This quad comes before the texture changes and must show the old red pixels, even if it is
  // still waiting in a queue when the lock happens.
  graphics_->renderQuad(makeQuad(0, 0, 4, 2, 0xFFFFFFFF, tex, BLEND_DEFAULT));
  // A partial lock: only the 2x2 block at (2,2) changes.
  DWORD* block = graphics_->textureLock(tex, false, 2, 2, 2, 2);
  ASSERT_NE(block, nullptr);
  // The pointer starts at the block's first pixel, but its rows are as far apart as the texture's,
  // which is 4 pixels. So 0 and 1 are the block's upper row, and 4 and 5 its lower one.
  block[0] = block[1] = block[4] = block[5] = 0xFF00FF00;
  graphics_->textureUnlock(tex);
  graphics_->renderQuad(makeQuad(0, 2, 4, 2, 0xFFFFFFFF, tex, BLEND_DEFAULT, 1.0f, 1.0f));
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  EXPECT_EQ(px[0 * 4 + 3], 0xFFFF0000u) << "drawn before the unlock";
  EXPECT_EQ(px[1 * 4 + 3], 0xFFFF0000u);
  // The lower quad shows the texture squeezed to half height: rows 1 and 3 of it.
  EXPECT_EQ(px[2 * 4 + 0], 0xFFFF0000u);
  // The quad's two rows sample the texture at a quarter and three quarters of its height, which
  // are texture rows 1 and 3. Row 3 holds the green block in columns 2 and 3, so the bottom right
  // pixel is green.
  EXPECT_EQ(px[3 * 4 + 3], 0xFF00FF00u);
}

TEST_F(GlGraphicsTest, PointSpritesAreSquaresCoveredByTheWholeTexture) {
  const HTEXTURE tex = texture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  const HTARGET target = graphics_->targetCreate(32, 32);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  int max = 0;
  hgeVertex* slots = graphics_->startBatch(HGEPRIM_POINTS, tex, BLEND_DEFAULT, &max);
  ASSERT_NE(slots, nullptr);
  EXPECT_GE(max, 1000);
  // The batch buffer is typed as plain vertices, but for point batches it is filled with point
  // records instead.
  auto* points = reinterpret_cast<hgePointVertex*>(slots);
  // A sprite of size 8 centred on 16 covers pixels 12 to 19 both ways.
  points[0] = {16.0f, 16.0f, 0.0f, 8.0f, 0xFFFFFFFF, 0};
  graphics_->renderPointSprites(1);
  // renderPointSprites has already drawn the point. The batch is closed with 0, so nothing more is
  // drawn from the buffer.
  graphics_->finishBatch(0);
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  auto at = [&](int x, int y) { return px[y * 32 + x]; };
  // One pixel from each quarter of the sprite. The four different texels show that the whole
  // texture is spread over it and is neither flipped nor turned.
  EXPECT_EQ(at(13, 13), 0xFFFF0000u);
  EXPECT_EQ(at(18, 13), 0xFF00FF00u);
  EXPECT_EQ(at(13, 18), 0xFF0000FFu);
  EXPECT_EQ(at(18, 18), 0xFFFFFFFFu);
  // Walks along the edges: pixels 12 and 19 just inside must be lit, 11 and 20 just outside must
  // be black. The lit ones are only compared with black, since coverage is the question here and
  // not colour.
  for (int i = 12; i < 20; ++i) {
    EXPECT_NE(at(i, 12), 0xFF000000u) << i;
    EXPECT_NE(at(12, i), 0xFF000000u) << i;
    EXPECT_NE(at(i, 19), 0xFF000000u) << i;
    EXPECT_EQ(at(i, 11), 0xFF000000u) << i;
    EXPECT_EQ(at(11, i), 0xFF000000u) << i;
    EXPECT_EQ(at(i, 20), 0xFF000000u) << i;
    EXPECT_EQ(at(20, i), 0xFF000000u) << i;
  }
}

TEST_F(GlGraphicsTest, PointSpritesTakeTheVertexColourAndTheBatchBlend) {
  const HTEXTURE white = texture(1, 1, {0xFFFFFFFF});
  const HTARGET target = graphics_->targetCreate(16, 8);
  const DWORD background = 0xFF000040;
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(background);
  for (const int blend : {BLEND_ALPHABLEND, BLEND_ALPHAADD}) {
    auto* points = reinterpret_cast<hgePointVertex*>(
        graphics_->startBatch(HGEPRIM_POINTS, white, blend, nullptr));
    // The sprites are 4 wide around x = 4 and x = 12, so they do not touch and each one blends
    // with the bare background.
    points[0] = {blend == BLEND_ALPHABLEND ? 4.0f : 12.0f, 4.0f, 0.0f, 4.0f, 0x8000FF00, 0};
    graphics_->renderPointSprites(1);
    graphics_->finishBatch(0);
  }
  graphics_->endScene();
  EXPECT_TRUE(near(pixel(target, 4, 4),
                   expectedBlend(0xFFFFFFFF, 0x8000FF00, background, BLEND_ALPHABLEND), 1));
  EXPECT_TRUE(near(pixel(target, 12, 4),
                   expectedBlend(0xFFFFFFFF, 0x8000FF00, background, BLEND_ALPHAADD), 1));
}

TEST_F(GlGraphicsTest, PointBatchesDrawNothingUnlessRendered) {
  const HTARGET target = graphics_->targetCreate(16, 16);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  graphics_->endScene();
  // Outside a scene the buffer is still given; what is written is not drawn.
  int max = 0;
  auto* points = reinterpret_cast<hgePointVertex*>(
      graphics_->startBatch(HGEPRIM_POINTS, 0, BLEND_DEFAULT, &max));
  ASSERT_NE(points, nullptr);
  EXPECT_GE(max, 1000);
  for (int i = 0; i < 1000; ++i) points[i] = {8.0f, 8.0f, 0.0f, 16.0f, 0xFFFFFFFF, 0};
  // No scene is open here, so this call must draw nothing and must not carry its points over into
  // the next scene.
  graphics_->renderPointSprites(1000);
  graphics_->finishBatch(0);
  ASSERT_TRUE(graphics_->beginScene(target));
  points = reinterpret_cast<hgePointVertex*>(
      graphics_->startBatch(HGEPRIM_POINTS, 0, BLEND_DEFAULT, &max));
  for (int i = 0; i < 1000; ++i) points[i] = {8.0f, 8.0f, 0.0f, 16.0f, 0xFFFFFFFF, 0};
  // Now a scene is open, but renderPointSprites is left out. Filling the buffer and closing the
  // batch with 0 is not enough to draw points.
  graphics_->finishBatch(0);
  graphics_->endScene();
  EXPECT_EQ(read(target), std::vector<DWORD>(16 * 16, 0xFF000000));
}

TEST_F(GlGraphicsTest, TexturesAndTargetsSurviveAWindowModeSwitch) {
  const HTEXTURE tex = texture(2, 1, {0xFFFF0000, 0xFF0000FF});
  const HTARGET target = graphics_->targetCreate(4, 4);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF00FF00);
  graphics_->endScene();

  // Switches the mode in the middle of the test, between drawing the target and using it. The
  // handles made before must stay valid with their contents.
  graphics_->setWindowed(false);
  EXPECT_FALSE(graphics_->windowed());
  ASSERT_TRUE(graphics_->beginScene(0));
  graphics_->clear(0xFF000000);
  graphics_->renderQuad(makeQuad(0, 0, 2, 1, 0xFFFFFFFF, tex, BLEND_DEFAULT));
  graphics_->renderQuad(
      makeQuad(0, 1, 4, 4, 0xFFFFFFFF, graphics_->targetTexture(target), BLEND_DEFAULT));
  graphics_->endScene();
  // The switch back comes before the pixels are read, so the back buffer's picture has to outlast
  // it as well.
  graphics_->setWindowed(true);
  EXPECT_TRUE(graphics_->windowed());

  EXPECT_EQ(pixel(0, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixel(0, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(pixel(0, 2, 2), 0xFF00FF00u);
  EXPECT_EQ(read(target), std::vector<DWORD>(16, 0xFF00FF00));
  // A locked texture must still give its own pixels after both switches, not just look right when
  // drawn.
  const DWORD* pixels = graphics_->textureLock(tex, true, 0, 0, 0, 0);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[1], 0xFF0000FFu);
  graphics_->textureUnlock(tex);
  int w = 0, h = 0;
  // The client size is the size asked for in the settings again, once the window is back from full
  // screen.
  graphics_->clientSize(w, h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
}

TEST_F(GlGraphicsTest, MoreQuadsThanOneBatchHoldsAreAllDrawn) {
  constexpr int kW = 100, kH = 50;  // 5000 quads: more than one full array
  const HTARGET target = graphics_->targetCreate(kW, kH);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // The colour holds the quad's own position, x in red and y in green. A quad that is lost,
      // drawn twice elsewhere or mixed with another one leaves a pixel with the wrong value.
      const DWORD color =
          0xFF000000u | static_cast<DWORD>(x) << 16 | static_cast<DWORD>(y) << 8 | 0x80;
      graphics_->renderQuad(
          makeQuad(static_cast<float>(x), static_cast<float>(y), 1, 1, color, 0, BLEND_DEFAULT));
    }
  }
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  int wrong = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const DWORD color =
          0xFF000000u | static_cast<DWORD>(x) << 16 | static_cast<DWORD>(y) << 8 | 0x80;
      wrong += px[y * kW + x] != color;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A batch goes to GL in several draws, shorter around quads that reach
// outside the viewport: overlapping quads, some of them clipped, must still
// come out whole and in call order, on the screen and in a target alike.
TEST_F(GlGraphicsTest, LongRunsOfQuadsSomeReachingOutsideAreDrawnInCallOrder) {
  // Enough quads of 1 to 5 by 1 to 4 pixels to overlap many times on a 64 by 48 picture.
  constexpr int kQuads = 900;
  struct Rect {
    int x, y, w, h;
    DWORD color;
  };
  std::vector<Rect> rects;
  for (int i = 0; i < kQuads; ++i) {
    // The steps 37 and 23 scatter the quads without a random source. x runs from -4 to 67 and y
    // from -4 to 51, so some cross each edge or lie wholly outside. For i = 1 this gives x 33, y
    // 19, width 2 and height 1. The multiplication spreads the colours, and the shift leaves the
    // top byte free for full alpha.
    rects.push_back({(i * 37) % 72 - 4, (i * 23) % 56 - 4, 1 + i % 5, 1 + (i / 5) % 4,
                     0xFF000000u | ((static_cast<DWORD>(i) * 2654435761u) >> 8)});
  }
  const HTARGET target = graphics_->targetCreate(kWidth, kHeight);
  for (const HTARGET into : {HTARGET{0}, target}) {
    ASSERT_TRUE(graphics_->beginScene(into));
    graphics_->clear(0xFF000000);
    for (const Rect& r : rects) {
      graphics_->renderQuad(makeQuad(static_cast<float>(r.x), static_cast<float>(r.y),
                                     static_cast<float>(r.w), static_cast<float>(r.h), r.color, 0,
                                     BLEND_DEFAULT));
    }
    graphics_->endScene();
    std::vector<DWORD> expected(kWidth * kHeight, 0xFF000000);
    for (const Rect& r : rects) {
      // Paints the same rectangles in memory, cut to the picture. Later ones overwrite earlier
      // ones, which is what opaque quads drawn in call order must look like.
      for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, kHeight); ++y) {
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kWidth); ++x) {
          expected[static_cast<size_t>(y) * kWidth + x] = r.color;
        }
      }
    }
    const std::vector<DWORD> px = read(into);
    int wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) wrong += px[i] != expected[i];
    EXPECT_EQ(wrong, 0) << (into == 0 ? "screen" : "target");
  }
}

TEST_F(GlGraphicsTest, QuadsAreDrawnInCallOrderAcrossTextureChanges) {
  const HTEXTURE red = texture(1, 1, {0xFFFF0000});
  const HTARGET target = graphics_->targetCreate(8, 1);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  graphics_->renderQuad(makeQuad(0, 0, 6, 1, 0xFFFFFFFF, red, BLEND_DEFAULT));
  graphics_->renderQuad(makeQuad(2, 0, 4, 1, 0xFF00FF00, 0, BLEND_DEFAULT));
  // Returns to the first texture after an untextured quad. If quads were grouped by texture, both
  // red ones would be drawn together, and either pixels 2 and 3 or pixels 4 and 5 would get the
  // wrong colour.
  graphics_->renderQuad(makeQuad(4, 0, 4, 1, 0xFFFFFFFF, red, BLEND_DEFAULT));
  graphics_->endScene();
  EXPECT_EQ(read(target), (std::vector<DWORD>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                                              0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}));
}

TEST_F(GlGraphicsTest, QueuedQuadsAreDrawnBeforeTheirTextureOrTargetIsFreed) {
  const HTEXTURE red = texture(1, 1, {0xFFFF0000});
  const HTARGET source = graphics_->targetCreate(2, 2);
  ASSERT_TRUE(graphics_->beginScene(source));
  graphics_->clear(0xFF00FF00);
  graphics_->endScene();
  const HTARGET target = graphics_->targetCreate(4, 1);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  graphics_->renderQuad(makeQuad(0, 0, 2, 1, 0xFFFFFFFF, red, BLEND_DEFAULT));
  // The quad above may still be queued, so freeing its texture must draw it first; otherwise
  // pixels 0 and 1 would stay black or show something else.
  graphics_->textureFree(red);
  graphics_->renderQuad(
      makeQuad(2, 0, 2, 1, 0xFFFFFFFF, graphics_->targetTexture(source), BLEND_DEFAULT));
  // The same holds for a target used as a texture: its quad has to be drawn before the target
  // goes.
  graphics_->targetFree(source);
  graphics_->endScene();
  EXPECT_EQ(read(target), (std::vector<DWORD>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00}));
}

TEST_F(GlGraphicsTest, FinishBatchDrawsQuadsAndTriangles) {
  const HTARGET target = graphics_->targetCreate(8, 4);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  int max = 0;
  hgeVertex* v = graphics_->startBatch(HGEPRIM_QUADS, 0, BLEND_DEFAULT, &max);
  // The capacity is counted in quads. 1024 of them use 4096 vertices, and the same room holds 1365
  // triangles, as 4096 / 3 is rounded down.
  EXPECT_EQ(max, 1024);
  const hgeQuad left = makeQuad(0, 0, 2, 4, 0xFFFF0000, 0, BLEND_DEFAULT);
  const hgeQuad middle = makeQuad(2, 0, 2, 4, 0xFF00FF00, 0, BLEND_DEFAULT);
  std::memcpy(v, left.v, sizeof left.v);
  // Each quad takes four vertices in a row, so the second one starts at slot 4. Only the corners
  // are copied: texture and blend belong to the whole batch.
  std::memcpy(v + 4, middle.v, sizeof middle.v);
  // The count is in primitives and not in vertices: 2 quads here, and 1 triangle below.
  graphics_->finishBatch(2);
  // One triangle: the upper-right half of the square at x 4..8.
  v = graphics_->startBatch(HGEPRIM_TRIPLES, 0, BLEND_DEFAULT, &max);
  EXPECT_EQ(max, 1365);
  v[0] = {4, 0, 0.5f, 0xFF0000FF, 0, 0};
  v[1] = {8, 0, 0.5f, 0xFF0000FF, 0, 0};
  v[2] = {8, 4, 0.5f, 0xFF0000FF, 0, 0};
  graphics_->finishBatch(1);
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  EXPECT_EQ(px[1 * 8 + 1], 0xFFFF0000u);
  EXPECT_EQ(px[1 * 8 + 3], 0xFF00FF00u);
  EXPECT_EQ(px[0 * 8 + 7], 0xFF0000FFu);
  EXPECT_EQ(px[3 * 8 + 4], 0xFF000000u) << "below the triangle's diagonal";
}

namespace {

// Whole-number endpoints of a test line. The order matters, since the first point is drawn and the
// last one is not.
struct LineCase {
  const char* what;
  int x1, y1, x2, y2;
};

// Covers flat, steep, diagonal and vertical lines, most shapes in both directions, because the
// pixel left out depends on where the line starts.
const LineCase kLineCases[] = {
    {"flat right", 1, 3, 12, 6},  {"flat left", 12, 6, 1, 3}, {"steep down", 2, 1, 6, 13},
    {"steep up", 6, 13, 2, 1},    {"diagonal", 1, 1, 11, 11}, {"half slope", 0, 2, 12, 8},
    {"vertical up", 7, 13, 7, 2}, {"flat back", 13, 9, 3, 9},
};

}  // namespace

// As GL draws a one-pixel line between pixel centres: along its longer axis
// one pixel per step from the first endpoint's up to the last one's
// exclusive, each the nearest to the line.
TEST_F(GlGraphicsTest, LinesLightOnePixelPerStepFromTheFirstEndpoint) {
  constexpr int kSide = 16;
  const HTARGET target = graphics_->targetCreate(kSide, kSide);
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(graphics_->beginScene(target));
    graphics_->clear(0xFF000000);
    graphics_->renderLine(static_cast<float>(c.x1), static_cast<float>(c.y1),
                          static_cast<float>(c.x2), static_cast<float>(c.y2), 0xFFFFFFFF, 0.5f);
    graphics_->endScene();
    const std::vector<DWORD> px = read(target);
    // Picks the longer axis as the one to step along. An exact diagonal counts as x, though either
    // axis would do there.
    const bool xMajor = std::abs(c.x2 - c.x1) >= std::abs(c.y2 - c.y1);
    const int from = xMajor ? c.x1 : c.y1, to = xMajor ? c.x2 : c.y2;
    const int step = to > from ? 1 : -1;
    int lit = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) lit += px[y * kSide + x] == 0xFFFFFFFFu;
    }
    // The line from (1, 3) to (12, 6) has 11 steps in x, so it must light 11 pixels. Together with
    // the search below, this leaves no room for a second pixel in a step.
    EXPECT_EQ(lit, std::abs(to - from)) << "one pixel per step, none more";
    for (int along = from; along != to; along += step) {
      // Where the line between the pixel centres crosses this step's centre.
      const double t = (along - from) / static_cast<double>(to - from);
      // For the line from (1, 3) to (12, 6) at x = 5, t is 4 / 11 and the line crosses at y =
      // 4.09, so row 4 should be lit.
      const double across = xMajor ? c.y1 + t * (c.y2 - c.y1) : c.x1 + t * (c.x2 - c.x1);
      int found = -1;
      for (int k = 0; k < kSide; ++k) {
        const int x = xMajor ? along : k, y = xMajor ? k : along;
        if (px[y * kSide + x] == 0xFFFFFFFFu) found = k;
      }
      ASSERT_NE(found, -1) << "step " << along;
      // Half a pixel is the furthest the nearest pixel can be. The half slope crosses at 2.5 when
      // x is 1, exactly between rows 2 and 3, so either is accepted, and the small extra absorbs
      // rounding.
      EXPECT_LE(std::fabs(found - across), 0.5 + 1e-6) << "step " << along;
    }
    EXPECT_EQ(px[c.y1 * kSide + c.x1], 0xFFFFFFFFu) << "the first endpoint's pixel";
    EXPECT_EQ(px[c.y2 * kSide + c.x2], 0xFF000000u) << "not the last one's";
  }
}

// Lines and quads alternate and overlap, so that drawing all lines before or after all quads would
// fail. The green line lies over the red quad, the blue quad covers its right half, and the white
// line ends up on top.
TEST_F(GlGraphicsTest, LinesAndQuadsDrawInCallOrder) {
  const HTEXTURE red = texture(1, 1, {0xFFFF0000});
  const HTARGET target = graphics_->targetCreate(8, 3);
  ASSERT_TRUE(graphics_->beginScene(target));
  graphics_->clear(0xFF000000);
  graphics_->renderQuad(makeQuad(0, 0, 8, 3, 0xFFFFFFFF, red, BLEND_DEFAULT));
  graphics_->renderLine(0, 1, 8, 1, 0xFF00FF00, 0.5f);
  graphics_->renderQuad(makeQuad(4, 0, 4, 3, 0xFF0000FF, 0, BLEND_DEFAULT));
  graphics_->renderLine(6, 2, 8, 2, 0xFFFFFFFF, 0.5f);
  graphics_->endScene();
  const std::vector<DWORD> px = read(target);
  EXPECT_EQ(px[0 * 8 + 1], 0xFFFF0000u);
  EXPECT_EQ(px[1 * 8 + 1], 0xFF00FF00u) << "the line over the first quad";
  EXPECT_EQ(px[1 * 8 + 5], 0xFF0000FFu) << "the second quad over the line";
  EXPECT_EQ(px[2 * 8 + 5], 0xFF0000FFu);
  EXPECT_EQ(px[2 * 8 + 6], 0xFFFFFFFFu) << "the last line over it";
}

TEST_F(GlGraphicsTest, FramesOfMoreQuadsThanTheVertexBufferHoldsAreAllDrawn) {
  constexpr int kW = 160, kH = 120;  // 19,200 quads: beyond four full batches
  const HTARGET target = graphics_->targetCreate(kW, kH);
  auto colour = [](int x, int y, int frame) {
    // x, y and the frame number each have a channel of their own, so a wrong pixel tells where and
    // in which frame its quad was drawn.
    return 0xFF000000u | static_cast<DWORD>(x) << 16 | static_cast<DWORD>(y) << 8 |
           static_cast<DWORD>(frame);
  };
  // Three frames in a row reuse the same vertex storage. There is no clear in between: a quad that
  // is lost or drawn from old vertices leaves a colour with the wrong frame number.
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(graphics_->beginScene(target));
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        graphics_->renderQuad(makeQuad(static_cast<float>(x), static_cast<float>(y), 1, 1,
                                       colour(x, y, frame), 0, BLEND_DEFAULT));
      }
    }
    graphics_->endScene();
    const std::vector<DWORD> px = read(target);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) wrong += px[y * kW + x] != colour(x, y, frame);
    }
    EXPECT_EQ(wrong, 0) << "frame " << frame;
  }
}
