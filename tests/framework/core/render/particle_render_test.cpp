// A particle burst with a fixed seed drawn by the GL backend (SDL's offscreen
// driver) into a render target: a square of the point size, in the vertex
// colour, at every position the seed gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "framework/core/render/particle_system.h"
#include "tests/framework/core/render/particle_params.h"
#include "tests/support/engine/headless_engine.h"

namespace {

constexpr int kSize = 64;

TEST(ParticleRender, BurstDrawsPointSquaresAtTheSeededPositions) {
  testsupport::HeadlessEngine run(testsupport::HeadlessOptions{.headless = false});
  ASSERT_TRUE(run.ok());
  HGE* hge = run.hge();

  const HTEXTURE white = hge->Texture_Create(2, 2);
  DWORD* texels = hge->Texture_Lock(white, false);
  ASSERT_NE(texels, nullptr);
  std::fill(texels, texels + 4, 0xFFFFFFFFu);
  hge->Texture_Unlock(white);

  auto system = std::make_unique<ZQ::HGENS::CVZParticleImpl>();
  system->params = particletest::MagentaPoints(20.0f, 10.0f, 3.0f);
  system->texture = white;
  system->MoveTo(32.0f, 24.0f);

  hge->Random_Seed(5);
  system->Update(1.0f);
  ASSERT_EQ(system->liveCount, 3);

  // The positions the seed gives.
  const std::vector<std::pair<float, float>> centres =
      particletest::MagentaCentres(hge, 5, 3, 32.0f, 24.0f, 20.0f, 10.0f);

  const HTARGET target = hge->Target_Create(kSize, kSize, false);
  ASSERT_TRUE(hge->Gfx_BeginScene(target));
  hge->Gfx_Clear(0xFF000000);
  system->Render();
  hge->Gfx_EndScene();
  std::vector<DWORD> pixels;
  ASSERT_TRUE(engine::core::Engine::instance().graphics()->readPixels(target, pixels));
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
  const auto at = [&](int x, int y) {
    return pixels[static_cast<size_t>(y) * kSize + x] & 0xFFFFFFu;
  };

  for (const auto& [x, y] : centres) {
    SCOPED_TRACE(testing::Message() << "point at " << x << "," << y);
    // The pixels whose centres lie inside the square of side 4 about the point.
    const int left = static_cast<int>(std::ceil(x - 2 - 0.5f)),
              right = static_cast<int>(std::floor(x + 2 - 0.5f));
    const int top = static_cast<int>(std::ceil(y - 2 - 0.5f)),
              bottom = static_cast<int>(std::floor(y + 2 - 0.5f));
    for (int py = top + 1; py < bottom; ++py) {
      for (int px = left + 1; px < right; ++px) EXPECT_EQ(at(px, py), 0xFF00C8u) << px << "," << py;
    }
  }
  // Far from every point the target stays black.
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 63}, {32, 2}}) {
    EXPECT_EQ(at(x, y), 0u) << x << "," << y;
  }
  hge->Target_Free(target);
}

}  // namespace
