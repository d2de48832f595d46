// The registry's rows of the menus: each name makes its own screen class.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/info_screens.h"
#include "game/screens/main_menu_screen.h"
#include "game/screens/option_screens.h"
#include "game/screens/player_screens.h"
#include "game/screens/splash_screen.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

// Also true for a class derived from S. As a plain function template its address fits the function
// pointer in the rows below, so each row can carry its own check.
template <class S>
bool Is(ZQ::IScreen* screen) {
  return dynamic_cast<S*>(screen) != nullptr;
}

TEST_F(AppTest, EachMenuNameMakesItsOwnScreen) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  const struct {
    const char* name;
    bool (*is)(ZQ::IScreen*);
  } rows[] = {
      {"MainMenuScreen", &Is<CMainMenuScreen>},
      {"ProfileScreen", &Is<CChangePlayerScreen>},
      {"NewPlayerScreen", &Is<CNewPlayerScreen>},
      {"OptionsScreen", &Is<COptionsScreen>},
      {"InGameMenuScreen", &Is<CInGameMenuScreen>},
      {"CreditsScreen", &Is<CCreditsScreen>},
      {"HelpScreen", &Is<CHelpScreen>},
      {"FlyPlanScreen", &Is<CFlyPlanScreen>},
      {"SplashScreen", &Is<CSplashScreen>},
  };
  // Screens are made directly by name, without a flow step. All of them are destroyed after each
  // row, so the screen on top is the one that row made.
  for (const auto& row : rows) {
    manager->CreateScreen(row.name, "", {}, nullptr);
    ASSERT_EQ(TopName(), row.name);
    EXPECT_TRUE(row.is(manager->GetTopScreen().Get())) << row.name;
    manager->DestroyAllScreens();
  }
  // The framework's own screen for a new name stays beside the game's.
  manager->CreateScreen("new_player_screen", "", {}, nullptr);
  EXPECT_EQ(TopName(), "new_player_screen");
  EXPECT_FALSE(Is<CNewPlayerScreen>(manager->GetTopScreen().Get()));
}

}  // namespace
