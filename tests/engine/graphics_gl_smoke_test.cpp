/*
 * Draws one 8 x 8 quad on a cleared 64 x 48 back buffer with create(false), then reads pixels on
 * both sides of its edges.
 */
#include <gtest/gtest.h>

#include "engine/graphics/graphics.h"
#include "tests/engine/graphics_fixtures.h"

using namespace graphics_test;

TEST(GraphicsGlSmoke, DrawsAQuad) {
  auto g = engine::Graphics::create(false);
  engine::GraphicsSettings s;
  s.width = 64;
  s.height = 48;
  std::string error;
  ASSERT_TRUE(g->init(s, error)) << error;
  ASSERT_TRUE(g->beginScene(0));
  g->clear(0xFF000040);
  g->renderQuad(makeQuad(0, 0, 8, 8, 0xFFFF0000, 0, BLEND_DEFAULT));
  std::vector<DWORD> px;
  ASSERT_TRUE(g->readPixels(0, px));
  EXPECT_EQ(px[0], 0xFFFF0000u);
  EXPECT_EQ(px[8], 0xFF000040u);
  // Pixels are row-major, 64 per row: this is (7, 7), the quad's last pixel.
  EXPECT_EQ(px[7 * 64 + 7], 0xFFFF0000u);
  EXPECT_EQ(px[8 * 64], 0xFF000040u);
  g->endScene();
  g->shutdown();
}
