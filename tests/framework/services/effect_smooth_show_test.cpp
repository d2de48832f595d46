// The cross-fade on the headless engine: the capture of the old scene into
// a target of the screen size, the fade's alpha over frames, its end on
// focus gain through the effect layer, a target that cannot be made, and the
// layer that drops it.
#include "framework/core/smooth_show.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/render/hge_sprite.h"
#include "framework/services/game_manager.h"
#include "framework/services/show_effect.h"
#include "tests/framework/services/effect_doubles.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;
using HGENS::CScreenEffectLayer;
using HGENS::CSmoothShow;
using HGENS::IGfxEffect;

using effecttest::kHeight;
using effecttest::kWidth;

// Runs the fade alone or inside a local CScreenEffectLayer and reads the outcome from the engine's
// recorded calls and the sprite's vertex colours. The recorder is cleared after set-up so that
// call counts start from nothing.
class SmoothShowTest : public effecttest::SmallScreenTest {
 protected:
  void SetUp() override {
    SmallScreenTest::SetUp();
    if (HasFatalFailure()) return;
    engine_.recorder().clear();
  }
  void TearDown() override {
    SmallScreenTest::TearDown();
    manager_->Shutdown();
  }

  // A fade started over a scene of one red rectangle.
  THolder<CSmoothShow> Started(float duration) {
    THolder<CSmoothShow> show(new CSmoothShow());
    // The capture is made inside Start, so its draw calls are already recorded when the fade is
    // returned; tests that count frame calls clear the recorder afterwards.
    show->Start(duration,
                effecttest::RectScene({new effecttest::RectDrawable(0, 0, 10, 10, 0xFFFF0000)}));
    return show;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& call : engine_.recorder().calls())
      kinds.push_back(call.kind + " " + call.text);
    return kinds;
  }
  // Colours are ARGB with alpha in the top byte: 0xF2FFFFFF >> 24 gives 242.
  static DWORD Alpha(const CSmoothShow& show) { return show.GetSprite()->GetColor(0) >> 24; }

  THolder<IGameManager> manager_ = HGENS::GetGameManager();
};

TEST_F(SmoothShowTest, StartCapturesTheSceneIntoATargetOfTheScreenSize) {
  const THolder<CSmoothShow> show = Started(1000.0f);
  ASSERT_NE(show->GetTarget(), 0u);
  const HTEXTURE texture = engine_.hge()->Target_GetTexture(show->GetTarget());
  EXPECT_EQ(engine_.hge()->Texture_GetWidth(texture), kWidth);
  EXPECT_EQ(engine_.hge()->Texture_GetHeight(texture), kHeight);

  const std::vector<std::string> calls = Kinds();
  // In order: begin on the target, clear, the scene's one rectangle, clipping reset, the seal,
  // end. The fifth call, calls[4], is the seal and is checked through quads[1] below.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], "BeginScene target=" + std::to_string(show->GetTarget()));
  EXPECT_EQ(calls[1], "Clear color=00FFFFFF");
  EXPECT_EQ(calls[2].substr(0, 4), "Quad");
  // Clipping is reset before the seal; a clip left by the scene would keep part of the capture
  // from becoming opaque.
  EXPECT_EQ(calls[3], "Clipping 0 0 0 0");
  EXPECT_EQ(calls[5], "EndScene ");
  // Last, an additive opaque black over the whole capture: the colours stay,
  // every pixel becomes opaque.
  const auto quads = engine_.recorder().callsOf("Quad");
  ASSERT_EQ(quads.size(), 2u);
  const hgeQuad& seal = quads[1].quad;
  EXPECT_EQ(seal.tex, 0u);
  EXPECT_EQ(seal.blend, BLEND_COLORMUL | BLEND_ALPHAADD);
  EXPECT_EQ(seal.v[0].x, 0.0f);
  EXPECT_EQ(seal.v[0].y, 0.0f);
  EXPECT_EQ(seal.v[2].x, kWidth);
  EXPECT_EQ(seal.v[2].y, kHeight);
  for (const hgeVertex& v : seal.v) EXPECT_EQ(v.col, 0xFF000000u);

  // The sprite covers the whole capture, opaque white until the first update.
  const hgeSprite* sprite = show->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->GetTexture(), texture);
  EXPECT_EQ(sprite->GetWidth(), kWidth);
  EXPECT_EQ(sprite->GetHeight(), kHeight);
  EXPECT_EQ(sprite->GetColor(0), 0xFFFFFFFFu);
  EXPECT_FALSE(show->IsFinished());
  EXPECT_EQ(show->GetDuration(), 1000.0f);
  EXPECT_EQ(show->GetRemaining(), 1000.0f);
}

TEST_F(SmoothShowTest, FadesOverTwentyFramesOfFiftyMsAndIsThenDropped) {
  // The test's own holder keeps the fade alive after the layer drops it, so its remaining time can
  // be read at the end.
  const THolder<CSmoothShow> show = Started(1000.0f);
  CScreenEffectLayer layer;
  layer.SetEffect(THolder<IGfxEffect>(show.Get()));
  const HTEXTURE texture = engine_.hge()->Target_GetTexture(show->GetTarget());

  for (int frame = 1; frame <= 19; ++frame) {
    SCOPED_TRACE(frame);
    engine_.recorder().clear();
    layer.Update(50.0f);
    ASSERT_TRUE(layer.HasEffect());
    // The cast cuts the fraction: frame 1 gives 950 / 1000 * 255 = 242.25, so 242, and frame 19
    // gives 50 / 1000 * 255 = 12.75, so 12.
    const DWORD alpha = static_cast<DWORD>((1000.0f - 50.0f * frame) / 1000.0f * 255.0f);
    EXPECT_EQ(Alpha(*show), alpha);
    if (frame == 1) {
      EXPECT_EQ(alpha, 242u);
    }

    layer.BeginFrame();
    layer.EndFrame();
    // The screen scene without a transform, then the capture over it at (0, 0).
    const auto& calls = engine_.recorder().calls();
    // Only two calls: the fade begins the frame without the Transform that the plain frame
    // records. EndFrame leaves the scene open, so the EndScene below comes after this count.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind + " " + calls[0].text, "BeginScene target=0");
    ASSERT_EQ(calls[1].kind, "Quad");
    const hgeQuad& quad = calls[1].quad;
    EXPECT_EQ(quad.tex, texture);
    EXPECT_EQ(quad.blend, 2);
    EXPECT_EQ(quad.v[0].x, 0.0f);
    EXPECT_EQ(quad.v[0].y, 0.0f);
    EXPECT_EQ(quad.v[2].x, kWidth);
    EXPECT_EQ(quad.v[2].y, kHeight);
    for (const hgeVertex& v : quad.v) EXPECT_EQ(v.col, (alpha << 24) | 0xFFFFFFu);
    engine_.hge()->Gfx_EndScene();
  }
  // The twentieth update takes the remaining 50 ms to 0, and the layer drops the fade within that
  // same Update, so no frame is drawn at alpha 0.
  layer.Update(50.0f);
  EXPECT_EQ(show->GetRemaining(), 0.0f);
  EXPECT_TRUE(show->IsFinished());
  EXPECT_FALSE(layer.HasEffect());
}

TEST_F(SmoothShowTest, ConstructionAndDestructionAreLogged) {
  const std::string before = engine_.logText();
  { const THolder<CSmoothShow> show = Started(1000.0f); }
  // The log is cumulative, so the text from before is cut off by its length and only the fade's
  // two lines are compared.
  const std::string added = engine_.logText().substr(before.size());
  EXPECT_EQ(added, "CSmoothShow::CSmoothShow()\nCSmoothShow::~CSmoothShow()\n");
}

// A held CNoneEffect is the plain frame and stays until another effect
// replaces it.
TEST_F(SmoothShowTest, AHeldNoneEffectNeverFinishes) {
  const THolder<HGENS::CNoneEffect> none(new HGENS::CNoneEffect());
  CScreenEffectLayer layer;
  layer.SetEffect(THolder<IGfxEffect>(none.Get()));
  for (const float dt : {0.0f, 16.0f, 1e6f}) {
    layer.Update(dt);
    EXPECT_FALSE(none->IsFinished());
    ASSERT_TRUE(layer.HasEffect());
  }
  engine_.recorder().clear();
  layer.BeginFrame();
  layer.EndFrame();
  engine_.hge()->Gfx_EndScene();
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"BeginScene target=0", "Transform 0 0 0 0 0 1 1",
                                               "EndScene "}));
  layer.SetEffect(Started(1000.0f));
  EXPECT_NE(layer.GetEffect().Get(), none.Get());
}

TEST_F(SmoothShowTest, AlphaIsClampedAndKeepsTheColourChannels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float duration, dt;
    DWORD alpha;
  } const cases[] = {
      {"half way", 1000.0f, 500.0f, 127},
      {"past the end", 1000.0f, 4000.0f, 0},
      {"a step back in time", 1000.0f, -50.0f, 255},
      {"not a number", 1000.0f, nan, 0},
  };
  // Remaining time over duration gives the alpha: 500 / 1000 * 255 = 127.5, cut to 127. A step of
  // -50 would give 1050 / 1000 * 255 = 267.75, more than a byte holds, so the result has to stop
  // at 255; a step of 4000 must stop at 0 rather than go negative.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const THolder<CSmoothShow> show = Started(c.duration);
    show->Update(c.dt);
    EXPECT_EQ(show->GetSprite()->GetColor(0), (c.alpha << 24) | 0xFFFFFFu);
    EXPECT_EQ(show->GetSprite()->GetColor(3), (c.alpha << 24) | 0xFFFFFFu);
    // Also covers the NaN case: a comparison with NaN is false, so this fails if the step ever
    // gets into the remaining time.
    EXPECT_GE(show->GetRemaining(), 0.0f);
  }
}

TEST_F(SmoothShowTest, FocusGainEndsTheFadeAtOnce) {
  // The fade subscribes to nothing: the focus gain reaches it through the
  // layer that holds it.
  const std::size_t subscribed = manager_->GetWindowActiveEvent().Size();
  const THolder<CSmoothShow> show = Started(1000.0f);
  // The manager may have subscribers of its own, so the size is compared with the count taken
  // before rather than with 0.
  EXPECT_EQ(manager_->GetWindowActiveEvent().Size(), subscribed);
  CScreenEffectLayer layer;
  layer.SetEffect(THolder<IGfxEffect>(show.Get()));
  layer.Update(50.0f);
  ASSERT_TRUE(layer.HasEffect());

  layer.OnWindowActive();
  EXPECT_TRUE(show->IsFinished());
  // The drop is checked after an Update with a step of 0 ms, so it can only come from the focus
  // gain and not from time passing.
  layer.Update(0.0f);
  EXPECT_FALSE(layer.HasEffect());
  layer.OnWindowActive();  // without an effect: nothing to tell
}

TEST_F(SmoothShowTest, TheManagersFocusGainReachesOnlyTheFadeOnItsLayer) {
  const THolder<CSmoothShow> shown = Started(1000.0f);
  const THolder<CSmoothShow> aside = Started(1000.0f);
  manager_->SetShowEffect(THolder<IGfxEffect>(shown.Get()));
  manager_->FireWindowActive();
  EXPECT_TRUE(shown->IsFinished());
  EXPECT_FALSE(aside->IsFinished());
  manager_->ResetShowEffect();
}

TEST_F(SmoothShowTest, WithoutACaptureTheFadeIsFinishedAtOnceAndDrawsNothing) {
  struct Case {
    const char* name;
    int width;
    bool sceneOpen;
  } const cases[] = {
      {"no target of width 0", 0, false},
      {"a scene already open", kWidth, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, so the second one gets a valid width back after the 0 and fails only
    // because of the open scene.
    props_->ScreenWidth = c.width;
    if (c.sceneOpen) {
      ASSERT_TRUE(engine_.hge()->Gfx_BeginScene());
    }
    engine_.recorder().clear();
    const THolder<CSmoothShow> show = Started(1000.0f);
    // The scene opened above is closed only after Start has run, so that the capture meets an open
    // scene; it must be closed before the layer begins its own frame below.
    if (c.sceneOpen) engine_.hge()->Gfx_EndScene();

    EXPECT_TRUE(show->IsFinished());
    EXPECT_EQ(show->GetTarget(), 0u);
    EXPECT_EQ(show->GetSprite(), nullptr);
    EXPECT_TRUE(engine_.recorder().callsOf("Quad").empty());
    EXPECT_TRUE(engine_.recorder().callsOf("Clear").empty());

    CScreenEffectLayer layer;
    layer.SetEffect(THolder<IGfxEffect>(show.Get()));
    layer.Update(16.0f);
    EXPECT_FALSE(layer.HasEffect());
    // The frame then starts the plain way, with the transform.
    engine_.recorder().clear();
    layer.BeginFrame();
    layer.EndFrame();
    engine_.hge()->Gfx_EndScene();
    EXPECT_EQ(engine_.recorder().callsOf("Transform").size(), 1u);
    EXPECT_TRUE(engine_.recorder().callsOf("Quad").empty());
  }
}

}  // namespace
