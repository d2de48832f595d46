// Credits, help and the fly plan: the buttons' commands, no key leaving any
// of them, and the fly plan's timing: the map's move starts once the layout
// has stopped, never during the show part, and "ok" follows at the first
// idle update after the move has ended (at once without the move).
#include "game/screens/info_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "framework/core/animation/scene_impl.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;

constexpr char kFlyPlanLayout[] = "game_menu.fly_plan";

class InfoScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    Register("CreditsScreen", &CCreditsScreen::Create);
    Register("HelpScreen", &CHelpScreen::Create);
    Register("FlyPlanScreen", &CFlyPlanScreen::Create);
    // The flow's answer to the fly plan's "ok": the next screen over it.
    UseStub("NextScreen");
    OpenOnFinish("ok", "NextScreen");
    closeOnBack = false;
  }
  // A fly-plan layout whose idle part ends: its show and idle parts take two
  // frames each.
  void DefineFlyPlan() {
    DefineLayout(kFlyPlanLayout, false)
        .Part("_show", 0.0f, kShowEnd)
        .Part("_idle", kShowEnd, kIdleEnd)
        .Part("_hide", kIdleEnd, kHideEnd);
  }
  // The frame of the only line of a log that ends with `what`; -1 for none.
  static long FrameOf(const Lines& lines, const std::string& what) {
    long frame = -1;
    for (const std::string& line : lines) {
      if (line.size() >= what.size() &&
          line.compare(line.size() - what.size(), what.size(), what) == 0) {
        EXPECT_EQ(frame, -1) << what << " twice";
        frame = std::stol(line);
      }
    }
    return frame;
  }
  // The move's animation in the fly plan's scene; empty when there is none.
  IAnimationPtr Move() {
    const THolder<IScreen> screen = Screen("FlyPlanScreen");
    auto* scene = screen ? dynamic_cast<HGENS::CScene*>(screen->GetScene().Get()) : nullptr;
    if (!scene) return {};
    for (const auto& animation : scene->GetAnimations()) {
      if (animation->GetName() && std::string(animation->GetName()) == "back_move") {
        return IAnimationPtr(animation);
      }
    }
    return {};
  }
};

TEST_F(InfoScreensTest, TheButtonsIssueTheirCommands) {
  const struct {
    const char* screen;
    const char* button;
    const char* command;
  } cases[] = {{"CreditsScreen", "ok", "ok"},
               {"HelpScreen", "next", "next"},
               {"HelpScreen", "previous", "back"},
               {"HelpScreen", "close", "ok"}};
  Layout& credits = DefineLayout("game_menu.credits");
  AddButton(credits, "test", "ok", 300.0f, 500.0f);
  Layout& help = DefineLayout("game_menu.help");
  AddButton(help, "test", "next", 100.0f, 500.0f);
  AddButton(help, "test", "previous", 300.0f, 500.0f);
  AddButton(help, "test", "close", 500.0f, 500.0f);
  for (const auto& c : cases) {
    Logs() = SLogs();
    const std::string screen = c.screen;
    Open(screen, screen == "HelpScreen" ? "game_menu.help" : "game_menu.credits");
    const float x = std::string(c.button) == "next"    ? 100.0f
                    : std::string(c.button) == "close" ? 500.0f
                                                       : 300.0f;
    Frames(4);
    Run("1 mouse " + std::to_string(static_cast<int>(x) + 20) +
            " 520\n2 button down 1\n3 button up 1\n",
        8);
    EXPECT_THAT(CommandsOnly(), ElementsAre(screen + " " + c.command)) << c.button;
    Manager().DestroyAllScreens();
  }
}

TEST_F(InfoScreensTest, NoKeyLeavesAnyOfThem) {
  // With the idle part looping, the fly plan never gets to its move.
  for (const char* screen : {"CreditsScreen", "HelpScreen", "FlyPlanScreen"}) {
    Logs() = SLogs();
    DefineLayout("game_menu.page");
    Open(screen, "game_menu.page");
    Run("5 keydown 0x1B\n6 keyup 0x1B\n7 keydown 0x0D\n8 keyup 0x0D\n9 keydown 0x20\n"
        "10 keyup 0x20\n",
        20);
    EXPECT_TRUE(Commands().empty()) << screen;
    EXPECT_EQ(TopName(), screen);
    Manager().DestroyAllScreens();
  }
}

TEST_F(InfoScreensTest, TheMoveStartsOnceTheLayoutHasStoppedAndOkFollowsItsEnd) {
  DefineFlyPlan();
  DefineLayout(CFlyPlanMoveAction::kAnimation, false).Part("_show", 0.0f, kShowEnd);
  Open("FlyPlanScreen", kFlyPlanLayout);
  const long f = LastFrame();
  std::map<long, bool> layoutStopped, moveStopped;
  IAnimationPtr move;
  Run("", 20, [&](long n) {
    layoutStopped[n] =
        Screen("FlyPlanScreen") && Screen("FlyPlanScreen")->GetAnimation()->IsStopped();
    if (!move) move = Move();
    moveStopped[n] = move && move->IsStopped();
  });
  const long idle = FrameOf(PartsOf("fly_plan"), "_idle") - f;
  const long start = FrameOf(PartsOf("back_move"), "_show") - f;
  const long ok = FrameOf(Commands(), "FlyPlanScreen ok") - f;
  const long hide = FrameOf(PartsOf("fly_plan"), "_hide") - f;
  ASSERT_GT(idle, 0);
  ASSERT_GT(start, idle) << "never during the show part";
  // The wait sees the layout stopped in the first idle update after the
  // stop; the worker starts its follow-up, the move, in the next one.
  EXPECT_TRUE(layoutStopped[start - 2]);
  EXPECT_FALSE(layoutStopped[start - 3]) << "the first idle update after the stop";
  ASSERT_GT(ok, start);
  EXPECT_TRUE(moveStopped[ok - 1]);
  EXPECT_FALSE(moveStopped[ok - 2]) << "the first idle update after the move's end";
  EXPECT_EQ(hide, ok);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->GetLayer(), CFlyPlanMoveAction::kLayer);
  EXPECT_EQ(move->GetPosition(), (TPoint<float>(400.0f, 300.0f)));
  EXPECT_EQ(TopName(), "NextScreen") << "finished through its hide part";
}

TEST_F(InfoScreensTest, WithoutTheMoveOkComesAsSoonAsTheLayoutHasStopped) {
  DefineFlyPlan();
  Open("FlyPlanScreen", kFlyPlanLayout);
  const long f = LastFrame();
  std::map<long, bool> layoutStopped;
  Run("", 20, [&](long n) {
    layoutStopped[n] =
        Screen("FlyPlanScreen") && Screen("FlyPlanScreen")->GetAnimation()->IsStopped();
  });
  const long ok = FrameOf(Commands(), "FlyPlanScreen ok") - f;
  ASSERT_GT(ok, 0);
  // Where the move would have started.
  EXPECT_TRUE(layoutStopped[ok - 2]);
  EXPECT_FALSE(layoutStopped[ok - 3]);
  EXPECT_EQ(FrameOf(PartsOf("fly_plan"), "_hide") - f, ok);
}

}  // namespace
