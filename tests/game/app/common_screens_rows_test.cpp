// The registry rows of the common screens, and the exit confirmation as the
// application opens and answers it.
#include <gtest/gtest.h>

#include <memory>

#include "framework/services/accessors.h"
#include "framework/services/keyset.h"
#include "game/screens/comics_screen.h"
#include "game/screens/confirm_screens.h"
#include "game/screens/pause_screen.h"
#include "game/screens/table_screen.h"
#include "game/screens/tutorial_screen.h"
#include "tests/framework/core/animation/animation_doubles.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

TEST_F(AppTest, TheCommonScreenNamesMakeTheirOwnClasses) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  // The check is a dynamic_cast, so a row also passes for a class derived from the one it names.
  // Two names share CConfirmScreen.
  ExpectScreenClasses({
      ScreenClass<CTutorialScreen>("TutorialScreen"),
      ScreenClass<CConfirmScreen>("ConfirmScreen"),
      ScreenClass<CConfirmScreen>("confirm_exit_screen"),
      ScreenClass<CConfirmExitSortScreen>("ConfirmExitSortScreen"),
      ScreenClass<CWarningScreen>("WarningScreen"),
      ScreenClass<CPauseScreen>("PauseScreen"),
      ScreenClass<CComicsScreen>("ComicsScreen"),
      ScreenClass<CTableScreen>("TableScreen"),
  });
}

// The flow step names the layout "main_menu.confirm_exit", but it exists only once a test calls
// DefineLayout, which must come before the close request.
class ExitConfirmationTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be checked
    // here.
    if (HasFatalFailure()) return;
    CGameFlowStep confirm = Step("quit", "MainMenuScreen", "confirm_exit_screen");
    confirm.screenParams.overlay = true;
    confirm.screenParams.layoutName = "main_menu.confirm_exit";
    WriteGameData(GameDataWith({confirm}));
    ASSERT_TRUE(Start({"MainMenuScreen"}));
    Open("MainMenuScreen");
  }
  void DefineLayout() {
    layouts = std::make_unique<animtest::FakeDataSource>();
    ZQ::THolder<animtest::FakeAnimationData> layout(new animtest::FakeAnimationData("confirm_exit"));
    layout->AddPart("_show", 0.0f, 40.0f)
        .AddPart("_idle", 40.0f, 80.0f, -1)
        .AddPart("_hide", 80.0f, 120.0f);
    layouts->Add("main_menu", ZQ::THolder<ZQ::IAnimationData>(layout.Get()));
  }
  void TearDown() override {
    // The application ends before the layouts its screens may use. The base class calls Stop
    // again, which then finds no application to shut down.
    Stop();
    layouts.reset();
    AppTest::TearDown();
  }
  std::unique_ptr<animtest::FakeDataSource> layouts;
};

TEST_F(ExitConfirmationTest, YesEndsTheGame) {
  DefineLayout();
  app->OnCloseRequest();
  Frames(3);
  ASSERT_EQ(TopName(), "confirm_exit_screen");
  // Four frames make 80 ms, past the 40 ms show part, so the key below reaches an idle screen.
  EXPECT_TRUE(Frames(4));  // shown, idle
  ZQ::HGENS::GetKeyset()->SetPressed(GK_ENTER, true);
  EXPECT_FALSE(Frames(10));
  EXPECT_EQ(TopName(), "(none)");
}

// DefineLayout is left out on purpose. The answer "back" is not "yes", so only the confirmation
// closes.
TEST_F(ExitConfirmationTest, WithoutItsLayoutTheConfirmationClosesAndTheGameGoesOn) {
  app->OnCloseRequest();
  Frames(3);
  EXPECT_TRUE(Frames(3));
  EXPECT_EQ(TopName(), "MainMenuScreen");
  EXPECT_TRUE(LogHas("Screen \"confirm_exit_screen\" has no layout: answered \"back\""));
  EXPECT_TRUE(Frames(5));
}

}  // namespace
