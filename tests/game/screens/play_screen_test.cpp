// The play-screen base: the pause picture drawn once on focus loss in a
// window, and the two roads to "pause" (Escape through the hide phase, the
// button in place).
#include "game/screens/play_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/headless/recorder.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using engine::headless::Recorder;

constexpr char kLayout[] = "test.play";
constexpr char kScreen[] = "TestScreen";

class PlayScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Layout& layout = DefineLayout(kLayout);
    AddButton(layout, "test", "pause", 700.0f, 20.0f, 60, 30);
    Register(kScreen, [] { return THolder<IScreen>(new CScreenWithPause()); });
    UseStub("PauseScreen");
    UseStub("OtherScreen");
  }

  // The recorded calls of one kind in an engine frame.
  static size_t CallsIn(const std::string& kind, long frame) {
    size_t count = 0;
    for (const auto& call : Recorder::instance().callsOf(kind)) count += call.frame == frame;
    return count;
  }
  // Quads of the frame whose top-left corner is the screen centre: the
  // pause picture's (the button's visual stands elsewhere).
  static size_t IconQuadsIn(long frame) {
    size_t count = 0;
    for (const auto& call : Recorder::instance().callsOf("Quad")) {
      count += call.frame == frame && call.quad.v[0].x == 400.0f && call.quad.v[0].y == 300.0f;
    }
    return count;
  }
};

struct SFocusCase {
  const char* name;
  bool icon;         // the resources have "interface.pause"
  bool windowed;
  bool pauseOpen;    // "PauseScreen" over the play screen
  bool destroyed;    // the play screen is gone, another screen is on top
  size_t pairs;      // BeginScene/EndScene pairs in the frame of the loss
  size_t iconQuads;  // quads of the picture in that frame
};

class PlayScreenFocusTest : public PlayScreenTest,
                            public ::testing::WithParamInterface<SFocusCase> {};

TEST_P(PlayScreenFocusTest, FocusLossDrawsThePausedFrameOnlyInAWindowAndWithoutThePauseScreen) {
  const SFocusCase& c = GetParam();
  if (c.icon) DefineSpriteAt(CScreenWithPause::kPauseIcon, 20, 20);
  engine.hge()->System_SetStateBool(HGE_WINDOWED, c.windowed);
  Open("OtherScreen", "");
  Open(kScreen, kLayout);
  Frames(3);
  if (c.pauseOpen) OpenOver("PauseScreen", "");
  if (c.destroyed) Manager().DestroyScreen(kScreen);

  const long first = LastFrame();
  Run("2 focus lost\n4 focus gain\n", 6);
  // While the window is inactive the engine runs no frame: whatever the
  // frame of the loss holds, the screen drew it.
  const long lost = first + 2;
  EXPECT_EQ(CallsIn("BeginScene", lost), c.pairs);
  EXPECT_EQ(CallsIn("EndScene", lost), c.pairs);
  EXPECT_EQ(IconQuadsIn(lost), c.iconQuads);
  if (c.pairs > 0) {
    EXPECT_GT(CallsIn("Quad", lost), c.iconQuads) << "the scene under the picture";
  }
  // The picture is hidden again: the next frame drawn shows the scene alone.
  EXPECT_EQ(IconQuadsIn(first + 4), 0u);
  EXPECT_EQ(CallsIn("BeginScene", first + 4), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScreenFocusTest,
    ::testing::Values(SFocusCase{"Windowed", true, true, false, false, 1, 1},
                      SFocusCase{"FullScreen", true, false, false, false, 0, 0},
                      SFocusCase{"PauseScreenOpen", true, true, true, false, 0, 0},
                      SFocusCase{"DestroyedScreen", true, true, false, true, 0, 0},
                      SFocusCase{"NoPausePicture", false, true, false, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayScreenTest, EscapeActsOnlyInIdleHidesAndShowsAgainAfterThePause) {
  OpenOnFinish("pause", "PauseScreen");
  Open(kScreen, kLayout);
  const long f = LastFrame();
  // Frames 1 to 3 show: Escape there is nobody's. Idle from frame 4; the
  // press of frame 5 issues "pause" and hides; the pause screen opens as
  // the hide ends, in frame 8.
  Run("1 keydown 0x1B\n3 keyup 0x1B\n5 keydown 0x1B\n6 keyup 0x1B\n", 8);
  ASSERT_EQ(TopName(), "PauseScreen");
  EXPECT_THAT(Commands(), ElementsAre(At(f, 5) + " TestScreen pause"));
  CloseStub("PauseScreen");
  const long back = LastFrame();
  Run("", 6);
  EXPECT_EQ(TopName(), kScreen);
  EXPECT_THAT(PartsOf("play"), ElementsAre(At(f, 0) + " _show", At(f, 4) + " _idle",
                                           At(f, 5) + " _hide", At(back, 2) + " _show",
                                           At(back, 5) + " _idle"));
}

TEST_F(PlayScreenTest, ThePauseButtonPausesInPlaceAndTheScreenGoesOnInIdle) {
  OpenOnFinish("pause", "PauseScreen");
  Open(kScreen, kLayout);
  const long f = LastFrame();
  Run("1 mouse 720 30\n6 button down 1\n7 button up 1\n", 8);
  ASSERT_EQ(TopName(), "PauseScreen");
  EXPECT_THAT(Commands(), ElementsAre(At(f, 7) + " TestScreen pause"));
  CloseStub("PauseScreen");
  Run("", 4);
  EXPECT_EQ(TopName(), kScreen);
  // No hide before the pause and no show after it.
  EXPECT_THAT(PartsOf("play"), ElementsAre(At(f, 0) + " _show", At(f, 4) + " _idle"));
  EXPECT_EQ(Screen(kScreen)->GetExitCommand(), "pause") << "nothing issued since";
}

}  // namespace
