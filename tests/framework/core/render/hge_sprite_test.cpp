/*
 * Checks sprite drawing by rendering on a headless engine and comparing the quad it recorded last.
 * The fixture opens a scene and empties the recorder, then a test sets up a sprite, draws it and
 * looks at corner positions, texture coordinates, colours or the blend mode. Corners run top left,
 * top right, bottom right, bottom left for an upright sprite. The tests outside the fixture
 * compute bounding boxes and grow rectangles without drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "framework/core/render/hge_sprite.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using Point = std::pair<float, float>;

// Draws on a headless engine and gives back the quads it recorded.
class SpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.ok());
    hge_ = engine_.hge();
    ASSERT_TRUE(hge_->Gfx_BeginScene());
    // Cleared after the scene has begun, so that the recorder holds only calls made by the test
    // itself.
    engine_.recorder().clear();
  }
  void TearDown() override { hge_->Gfx_EndScene(); }

  hgeQuad LastQuad() {
    const auto quads = engine_.recorder().callsOf("Quad");
    EXPECT_FALSE(quads.empty());
    // EXPECT does not leave the function, so an empty list must give a blank quad here; calling
    // back() on an empty vector is undefined.
    return quads.empty() ? hgeQuad{} : quads.back().quad;
  }
  static std::vector<Point> Positions(const hgeQuad& q) {
    return {{q.v[0].x, q.v[0].y}, {q.v[1].x, q.v[1].y}, {q.v[2].x, q.v[2].y}, {q.v[3].x, q.v[3].y}};
  }
  static std::vector<Point> TexCoords(const hgeQuad& q) {
    return {{q.v[0].tx, q.v[0].ty},
            {q.v[1].tx, q.v[1].ty},
            {q.v[2].tx, q.v[2].ty},
            {q.v[3].tx, q.v[3].ty}};
  }
  static void ExpectNear(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    // A size mismatch leaves the helper at once, which keeps the loop from indexing past the end
    // of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_NEAR(actual[i].first, expected[i].first, 1e-4) << "corner " << i;
      EXPECT_NEAR(actual[i].second, expected[i].second, 1e-4) << "corner " << i;
    }
  }

  testsupport::HeadlessEngine engine_;
  HGE* hge_ = nullptr;
};

TEST_F(SpriteTest, TextureCoordinatesComeFromTheAllocatedTextureSize) {
  const HTEXTURE texture = hge_->Texture_Create(64, 32);
  ASSERT_NE(texture, 0u);
  struct Case {
    HTEXTURE texture;
    std::vector<Point> expected;
  };
  // The rectangle starts at (8, 4) and measures 16 x 8. On the 64 x 32 texture that gives 8/64 =
  // 0.125 to 24/64 = 0.375 across and 4/32 = 0.125 to 12/32 = 0.375 down. Without a texture the
  // divisor is 1 and the pixel values come through unchanged.
  const Case cases[] = {
      {texture, {{0.125f, 0.125f}, {0.375f, 0.125f}, {0.375f, 0.375f}, {0.125f, 0.375f}}},
      {0, {{8, 4}, {24, 4}, {24, 12}, {8, 12}}},  // no texture: a 1 x 1 texture
  };
  for (const Case& c : cases) {
    hgeSprite sprite(c.texture, 8, 4, 16, 8);
    sprite.Render(0, 0);
    const hgeQuad quad = LastQuad();
    ExpectNear(TexCoords(quad), c.expected);
    EXPECT_EQ(quad.tex, c.texture);
    EXPECT_EQ(quad.blend, BLEND_DEFAULT);
    for (const hgeVertex& v : quad.v) {
      EXPECT_EQ(v.col, 0xFFFFFFFFu);
      EXPECT_EQ(v.z, 0.5f);
    }
  }
  hge_->Texture_Free(texture);
}

TEST_F(SpriteTest, RenderPutsTheHotspotAtThePosition) {
  hgeSprite sprite(0, 0, 0, 16, 8);
  sprite.Render(100, 50);
  ExpectNear(Positions(LastQuad()), {{100, 50}, {116, 50}, {116, 58}, {100, 58}});
  // The hotspot is subtracted from the position: 100 - 4 = 96 and 50 - 2 = 48 for the top left
  // corner.
  sprite.SetHotSpot(4, 2);
  sprite.Render(100, 50);
  ExpectNear(Positions(LastQuad()), {{96, 48}, {112, 48}, {112, 56}, {96, 56}});
}

TEST_F(SpriteTest, RenderExRotatesAndScalesAboutTheHotspot) {
  hgeSprite sprite(0, 0, 0, 16, 8);
  sprite.hotX = 4;
  sprite.hotY = 2;
  struct Case {
    const char* name;
    float rotation, hscale, vscale;
    std::vector<Point> expected;
  };
  const float half = std::numbers::pi_v<float> / 2;
  // Corner offsets from the hotspot run from (-4, -2) to (12, 6). With hscale 2 and vscale 0 both
  // axes double, so the top left corner is (100 - 8, 50 - 4) = (92, 46). The quarter turn takes
  // (-4, -2) to (2, -4), which puts that corner at (102, 46).
  const Case cases[] = {
      {"unrotated, unscaled = Render", 0, 1, 1, {{96, 48}, {112, 48}, {112, 56}, {96, 56}}},
      {"vscale 0 takes hscale", 0, 2, 0, {{92, 46}, {124, 46}, {124, 62}, {92, 62}}},
      {"separate scales", 0, 2, 3, {{92, 44}, {124, 44}, {124, 68}, {92, 68}}},
      // A quarter turn takes the offset (dx, dy) from the hotspot to (-dy, dx).
      {"quarter turn", half, 1, 1, {{102, 46}, {102, 62}, {94, 62}, {94, 46}}},
      {"quarter turn, scaled", half, 2, 0, {{104, 42}, {104, 74}, {88, 74}, {88, 42}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sprite.RenderEx(100, 50, c.rotation, c.hscale, c.vscale);
    ExpectNear(Positions(LastQuad()), c.expected);
  }
}

TEST_F(SpriteTest, RenderExUnrotatedUnscaledEqualsRenderExactly) {
  hgeSprite sprite(0, 0, 0, 10.5f, 7.25f);
  sprite.SetHotSpot(3.3f, 1.7f);
  sprite.Render(12.1f, 40.9f);
  const std::vector<Point> plain = Positions(LastQuad());
  sprite.RenderEx(12.1f, 40.9f, 0.0f, 1.0f);
  // Compared without a tolerance: sizes and positions such as 3.3 and 12.1 have no exact float
  // form, so a path that rounds differently from Render could show up here.
  EXPECT_EQ(Positions(LastQuad()), plain);
}

TEST_F(SpriteTest, Render4VPlacesTheFourCornersInQuadOrder) {
  hgeSprite sprite(0, 0, 0, 16, 8);
  sprite.SetHotSpot(5, 5);  // ignored: the corners are given
  sprite.Render4V(1, 2, 30, 4, 28, 40, 3, 38);
  ExpectNear(Positions(LastQuad()), {{1, 2}, {30, 4}, {28, 40}, {3, 38}});
}

TEST_F(SpriteTest, SetFlipMirrorsTextureCoordinatesOnly) {
  const HTEXTURE texture = hge_->Texture_Create(64, 64);
  hgeSprite sprite(texture, 0, 0, 32, 16);
  sprite.SetHotSpot(4, 2);
  sprite.Render(10, 10);
  const hgeQuad fresh = LastQuad();
  const auto t = TexCoords(fresh);

  sprite.SetFlip(true, false);
  sprite.Render(10, 10);
  const hgeQuad mirrored = LastQuad();
  EXPECT_EQ(TexCoords(mirrored), (std::vector<Point>{t[1], t[0], t[3], t[2]}));
  EXPECT_EQ(Positions(mirrored), Positions(fresh));

  // SetFlip states the wanted mirroring and does not toggle it, so false for both axes brings the
  // first coordinates back.
  sprite.SetFlip(false, false);
  sprite.Render(10, 10);
  EXPECT_EQ(TexCoords(LastQuad()), t);

  sprite.SetFlip(true, true);
  sprite.Render(10, 10);
  // With both axes mirrored, corner 0 takes the coordinates of the opposite corner 2, corner 1
  // those of corner 3, and the other way round.
  EXPECT_EQ(TexCoords(LastQuad()), (std::vector<Point>{t[2], t[3], t[0], t[1]}));
  bool fx = false, fy = false;
  sprite.GetFlip(fx, fy);
  EXPECT_TRUE(fx && fy);

  sprite.SetFlip(true, false);  // only the vertical mirroring comes back off
  sprite.Render(10, 10);
  EXPECT_EQ(TexCoords(LastQuad()), (std::vector<Point>{t[1], t[0], t[3], t[2]}));
  hge_->Texture_Free(texture);
}

TEST_F(SpriteTest, ColoursAndBlendPersistBetweenDraws) {
  hgeSprite sprite(0, 0, 0, 4, 4);
  sprite.SetColor(0x80FF0000);
  // Recolours corner 2 alone. It has to follow the call without an index, which sets the four
  // corners and would overwrite it.
  sprite.SetColor(0xFF00FF00, 2);
  sprite.SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND);
  sprite.Render(0, 0);
  sprite.Render(5, 5);
  const hgeQuad quad = LastQuad();
  EXPECT_EQ(quad.v[0].col, 0x80FF0000u);
  EXPECT_EQ(quad.v[1].col, 0x80FF0000u);
  EXPECT_EQ(quad.v[2].col, 0xFF00FF00u);
  EXPECT_EQ(quad.v[3].col, 0x80FF0000u);
  EXPECT_EQ(sprite.GetColor(2), 0xFF00FF00u);
  EXPECT_EQ(quad.blend, 3);
}

TEST_F(SpriteTest, EverySpriteHoldsOneEngineReference) {
  // Creating adds a reference and Release returns what remains after taking it back, so the lambda
  // reads the engine's count without changing it.
  auto references = [] {
    HGE* hge = hgeCreate(HGE_VERSION);
    return hge->Release();
  };
  const int before = references();
  {
    hgeSprite first(0, 0, 0, 1, 1);
    EXPECT_EQ(references(), before + 1);
    hgeSprite copy(first);
    EXPECT_EQ(references(), before + 2);
    ZQ::THolder<ZQ::HGENS::CHGESprite> counted(new ZQ::HGENS::CHGESprite(0, 0, 0, 2, 2));
    EXPECT_EQ(references(), before + 3);
    counted.Reset();
    EXPECT_EQ(references(), before + 2);
  }
  EXPECT_EQ(references(), before);
}

TEST(SpriteBoundingBox, CoversTheCornersRenderExWouldDraw) {
  testsupport::HeadlessEngine engine;
  hgeSprite sprite(0, 0, 0, 10, 10);
  sprite.SetHotSpot(5, 5);
  hgeRect box;
  // The corners lie 5 across and 5 down from the hotspot, a distance of about 7.07. After an
  // eighth turn they point straight along the axes, so the box reaches that far from (20, 20) on
  // each side.
  const float diagonal = 5.0f * std::sqrt(2.0f);
  struct Case {
    const char* name;
    float rotation, hscale, vscale;
    hgeRect expected;
  };
  const Case cases[] = {
      {"plain", 0, 1, 1, {15, 15, 25, 25}},
      {"scaled", 0, 2, 1, {10, 15, 30, 25}},
      {"vscale 0 collapses vertically", 0, 2, 0, {10, 20, 30, 20}},
      {"eighth turn",
       std::numbers::pi_v<float> / 4,
       1,
       1,
       {20 - diagonal, 20 - diagonal, 20 + diagonal, 20 + diagonal}},
  };
  for (const Case& c : cases) {
    // Here a vscale of 0 is taken literally and flattens the box to y = 20, whereas RenderEx
    // replaces it with hscale.
    EXPECT_EQ(sprite.GetBoundingBoxEx(20, 20, c.rotation, c.hscale, c.vscale, &box), &box);
    EXPECT_NEAR(box.x1, c.expected.x1, 1e-4) << c.name;
    EXPECT_NEAR(box.y1, c.expected.y1, 1e-4) << c.name;
    EXPECT_NEAR(box.x2, c.expected.x2, 1e-4) << c.name;
    EXPECT_NEAR(box.y2, c.expected.y2, 1e-4) << c.name;
    EXPECT_FALSE(box.clean);
  }
}

TEST(SpriteRect, AddPointGrowsFromTheFirstPointAfterClear) {
  hgeRect rect(100, 100, 200, 200);
  rect.Clear();
  // The first point after Clear sets both edges of each axis, so nothing remains of the 100 to 200
  // rectangle. Later points only widen it.
  rect.AddPoint(5, -3);
  EXPECT_EQ(rect.x1, 5);
  EXPECT_EQ(rect.x2, 5);
  EXPECT_EQ(rect.y1, -3);
  EXPECT_EQ(rect.y2, -3);
  rect.AddPoint(-1, 7);
  rect.AddPoint(2, 1);
  EXPECT_EQ(rect.x1, -1);
  EXPECT_EQ(rect.x2, 5);
  EXPECT_EQ(rect.y1, -3);
  EXPECT_EQ(rect.y2, 7);
}

}  // namespace
