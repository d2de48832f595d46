// The custom cursor on the headless engine, with animation data doubles: an
// animation found by path follows the mouse and is drawn over the frame
// while the system cursor is hidden; an unknown path, Reset and the layer's
// end bring the system cursor back.
#include "framework/core/custom_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/accessors.h"
#include "framework/core/game_properties.h"
#include "framework/core/mouse.h"
#include "framework/core/render/hge_sprite.h"
#include "framework/core/smooth_show.h"
#include "framework/services/game_manager.h"
#include "framework/services/show_effect.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/framework/services/effect_doubles.h"
#include "tests/support/engine/headless_engine.h"

namespace {

using namespace ZQ;
using namespace animtest;
using HGENS::CCustomCursor;
using HGENS::CScreenEffectLayer;

using effecttest::kHeight;
using effecttest::kWidth;
// The colour doubles as the cursor's mark: CursorQuads and the layer test pick the cursor out of
// the recorded quads by it, so nothing else drawn here may use it.
constexpr DWORD kCursorColor = 0xFF12AB34;

// A cursor picture: a 4 x 4 quad with its top-left corner at the drawable's
// position.
class ArrowDrawable : public TestDrawable {
 public:
  void Render() override {
    TestDrawable::Render();
    hgeSprite sprite(0, 0, 0, 4, 4);
    sprite.SetColor(kCursorColor);
    sprite.Render(m_transform.position.x, m_transform.position.y);
  }
};

class ArrowData : public FakeDrawableData {
 public:
  ArrowData() : FakeDrawableData("arrow") {}
  THolder<IObjectAnimation> CreateObject() override {
    THolder<ArrowDrawable> object(new ArrowDrawable());
    // The object gets its data through Init before it is handed out. Both holders are built from
    // the same raw pointer, which works because the reference count lives in the object.
    object->Init(THolder<IObjectData>(this));
    return THolder<IObjectAnimation>(object.Get());
  }
};

class CustomCursorTest : public effecttest::SmallScreenTest {
 protected:
  void SetUp() override {
    SmallScreenTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    // The path "cursor.custom" used by the tests is made of the source's name given to Add below
    // and this animation's name. Its part runs from 0 to 1000, far past the 16 ms steps, so it is
    // still unfinished when checked.
    THolder<FakeAnimationData> custom(new FakeAnimationData("custom"));
    custom->AddPart("all", 0.0f, 1000.0f);
    custom->AddObject(THolder<IObjectData>(new ArrowData()));
    source_.Add("cursor", THolder<IAnimationData>(custom.Get()));
    Journal().clear();
    engine_.recorder().clear();
  }
  void TearDown() override {
    // The cursor is a shared instance that outlives the test, so it must let go of this test's
    // animation here, while the engine and the source still exist.
    cursor_->Reset();
    SmallScreenTest::TearDown();
    GetMouse()->Set(0.0f, 0.0f);
  }

  // The values the hide-mouse state was set to, in order.
  std::vector<std::string> HideMouse() const {
    std::vector<std::string> values;
    for (const auto& call : engine_.recorder().callsOf("State")) {
      // rfind from position 0 is a prefix test: "25 true" passes and substr(3) leaves "true".
      if (call.text.rfind("25 ", 0) == 0) values.push_back(call.text.substr(3));
    }
    return values;
  }
  static THolder<CMouse> GetMouse() { return HGENS::GetMouse(); }
  void RenderCursor() {
    // The cursor is drawn on its own here, without a layer to open the scene, so the helper opens
    // and closes one.
    engine_.hge()->Gfx_BeginScene();
    cursor_->Render();
    engine_.hge()->Gfx_EndScene();
  }
  // Cursor quads drawn, as their top-left corners.
  std::vector<std::pair<float, float>> CursorQuads() const {
    std::vector<std::pair<float, float>> at;
    for (const auto& call : engine_.recorder().callsOf("Quad")) {
      if (call.quad.v[0].col == kCursorColor) at.emplace_back(call.quad.v[0].x, call.quad.v[0].y);
    }
    return at;
  }

  FakeDataSource source_;
  THolder<CCustomCursor> cursor_ = CCustomCursor::GetInstance();
};

TEST_F(CustomCursorTest, FoundAnimationFollowsTheMouseWithTheSystemCursorHidden) {
  cursor_->SetCursor("cursor.custom");
  ASSERT_TRUE(cursor_->GetAnimation());
  EXPECT_FALSE(cursor_->GetAnimation()->IsFinished());
  EXPECT_EQ(HideMouse(), (std::vector<std::string>{"true"}));

  GetMouse()->Set(20.5f, 30.25f);
  cursor_->Update(16.0f);
  EXPECT_EQ(cursor_->GetAnimation()->GetTime(), 16.0f);
  RenderCursor();
  GetMouse()->Set(3.0f, 4.0f);
  cursor_->Update(16.0f);
  RenderCursor();
  EXPECT_EQ(CursorQuads(), (std::vector<std::pair<float, float>>{{20.5f, 30.25f}, {3.0f, 4.0f}}));
}

// The screen is half open on both axes: with 64 x 48 the point (63, 47) still draws, while x = 64
// or y = 48 is already outside, and so is -0.5, which must not be rounded to 0.
TEST_F(CustomCursorTest, IsDrawnOnlyWhileTheMouseIsOnTheScreen) {
  cursor_->SetCursor("cursor.custom");
  // clang-format off
  struct Case {
    float x, y;
    bool drawn;
  } const cases[] = {
      {0.0f, 0.0f, true},
      {kWidth - 1, kHeight - 1, true},
      {kWidth, 10.0f, false},
      {10.0f, kHeight, false},
      {-0.5f, 10.0f, false},
      {10.0f, -1.0f, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    engine_.recorder().clear();
    GetMouse()->Set(c.x, c.y);
    cursor_->Update(1.0f);
    RenderCursor();
    EXPECT_EQ(CursorQuads().size(), c.drawn ? 1u : 0u);
  }
}

TEST_F(CustomCursorTest, UnknownPathResetAndTheLayersEndShowTheSystemCursor) {
  // An unknown path drops the cursor that was set.
  cursor_->SetCursor("cursor.custom");
  // This holder keeps the animation alive after the cursor drops it, so its object count can still
  // be read below.
  const IAnimationPtr first = cursor_->GetAnimation();
  cursor_->SetCursor("cursor.missing");
  EXPECT_FALSE(cursor_->GetAnimation());
  EXPECT_EQ(first->GetObjectCount(), 0);  // destroyed
  GetMouse()->Set(10.0f, 10.0f);
  cursor_->Update(1.0f);
  RenderCursor();
  EXPECT_TRUE(CursorQuads().empty());

  cursor_->SetCursor("cursor.custom");
  cursor_->Reset();
  EXPECT_FALSE(cursor_->GetAnimation());

  cursor_->SetCursor("cursor.custom");
  { CScreenEffectLayer layer; }
  EXPECT_FALSE(cursor_->GetAnimation());
  // Three cursors set and three ways to lose them, each giving one "true" and one "false"; the
  // update and render without an animation add no entry.
  EXPECT_EQ(HideMouse(),
            (std::vector<std::string>{"true", "false", "true", "false", "true", "false"}));
}

TEST_F(CustomCursorTest, LayerDrawsTheCursorLastAtTheMousePosition) {
  const THolder<IGameManager> manager = HGENS::GetGameManager();
  cursor_->SetCursor("cursor.custom");
  // The capture made by Start draws quads too, so the recorder is cleared only after it.
  const THolder<HGENS::CSmoothShow> fade(new HGENS::CSmoothShow());
  fade->Start(1000.0f,
              effecttest::RectScene({new effecttest::RectDrawable(0, 0, 8, 8, 0xFF0000FF)}));
  CScreenEffectLayer layer;
  layer.SetEffect(THolder<HGENS::IGfxEffect>(fade.Get()));
  GetMouse()->Set(12.0f, 9.0f);
  engine_.recorder().clear();

  // The game manager's order: update, begin, the screen, end, the cursor.
  layer.Update(50.0f);
  layer.BeginFrame();
  effecttest::FillRect(0, 0, kWidth, kHeight, 0xFF00FF00);
  layer.EndFrame();
  // Must come after EndFrame, which draws the fade, and before Gfx_EndScene, while the scene is
  // still open; earlier, the fade would cover the cursor.
  layer.RenderCursor();
  engine_.hge()->Gfx_EndScene();

  const auto quads = engine_.recorder().callsOf("Quad");
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].quad.v[0].col, 0xFF00FF00u);                                     // the screen
  EXPECT_EQ(quads[1].quad.tex, engine_.hge()->Target_GetTexture(fade->GetTarget()));  // the fade
  EXPECT_EQ(quads[2].quad.v[0].col, kCursorColor);  // the cursor, on top
  EXPECT_EQ(quads[2].quad.v[0].x, 12.0f);
  EXPECT_EQ(quads[2].quad.v[0].y, 9.0f);
  layer.SetEffect({});
  manager->Shutdown();
}

}  // namespace
