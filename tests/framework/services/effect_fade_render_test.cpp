// The cross-fade drawn by the GL backend (SDL's offscreen driver): the
// captured old screen over the new one, frame by frame at 50 ms, read back
// from the back buffer and compared with the blend rule, one unit of
// tolerance per channel. Where the old scene drew nothing the capture shows
// its clear colour, white, as opaque as the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/smooth_show.h"
#include "framework/services/game_manager.h"
#include "framework/services/show_effect.h"
#include "tests/framework/services/effect_doubles.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;

using effecttest::kHeight;
using effecttest::kWidth;
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kBlue = 0xFF0000FF;
constexpr DWORD kGreen = 0xFF00FF00;  // the new screen
constexpr DWORD kWhite = 0xFFFFFFFF;  // the capture's clear colour

// The old picture at `alpha` over the new one: src * a + dst * (1 - a).
DWORD Over(DWORD oldColor, DWORD newColor, int alpha) {
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double o = (oldColor >> shift) & 0xFF, n = (newColor >> shift) & 0xFF;
    const double v = o * alpha / 255.0 + n * (255 - alpha) / 255.0;
    out |= static_cast<DWORD>(v + 0.5) << shift;
  }
  return out;
}

bool Near(DWORD a, DWORD b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        1) {
      return false;
    }
  }
  return true;
}

class FadeRender : public effecttest::SmallScreenTest {
 protected:
  FadeRender() : SmallScreenTest({.width = kWidth, .height = kHeight, .headless = false}) {}

  void TearDown() override {
    SmallScreenTest::TearDown();
    manager_->Shutdown();
  }

  // One frame the way the game manager draws it: the layer's update and
  // begin, the new screen (all green), the layer's end, the end of the scene.
  void Frame(HGENS::CScreenEffectLayer& layer, float dt) {
    layer.Update(dt);
    layer.BeginFrame();
    engine_.hge()->Gfx_Clear(kGreen);
    layer.EndFrame();
    engine_.hge()->Gfx_EndScene();
    ASSERT_TRUE(engine::core::Engine::instance().graphics()->readPixels(0, pixels_));
    ASSERT_EQ(pixels_.size(), static_cast<size_t>(kWidth * kHeight));
  }
  DWORD At(int x, int y) const { return pixels_[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFFu; }

  THolder<IGameManager> manager_ = HGENS::GetGameManager();
  std::vector<DWORD> pixels_;
};

TEST_F(FadeRender, CapturedScreenFadesOutUprightOverTheNewOne) {
  // The old screen: red up to x = 56 with a blue block in its top-left
  // corner; the strip on the right is left undrawn.
  const THolder<IScene> old = effecttest::RectScene({
      new effecttest::RectDrawable(0, 0, 56, kHeight, kRed),
      new effecttest::RectDrawable(0, 0, 16, 8, kBlue),
  });
  const THolder<HGENS::CSmoothShow> fade(new HGENS::CSmoothShow());
  fade->Start(1000.0f, old);
  HGENS::CScreenEffectLayer layer;
  layer.SetEffect(THolder<HGENS::IGfxEffect>(fade.Get()));

  struct Probe {
    int x, y;
    DWORD old;  // the old picture there
  };
  const Probe probes[] = {
      {4, 4, kBlue},  {15, 7, kBlue}, {4, 44, kRed},       {15, 40, kRed},
      {30, 30, kRed}, {55, 0, kRed},  {60, 20, kWhite}, {63, 47, kWhite},
  };
  // 1000 ms at 50 ms a frame: alpha (1000 - 50 n) / 1000 x 255, cut.
  const std::map<int, int> alphaOfFrame = {{1, 242}, {10, 127}, {19, 12}, {20, 0}};
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    Frame(layer, 50.0f);
    const auto alpha = alphaOfFrame.find(frame);
    if (alpha == alphaOfFrame.end()) continue;
    for (const Probe& p : probes) {
      const DWORD expected = Over(p.old, kGreen, alpha->second) & 0xFFFFFFu;
      EXPECT_PRED2(Near, At(p.x, p.y), expected)
          << p.x << "," << p.y << " got " << std::hex << At(p.x, p.y);
    }
  }
  EXPECT_FALSE(layer.HasEffect()) << "dropped after twenty frames";
}

}  // namespace
