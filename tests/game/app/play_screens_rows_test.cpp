// The registry rows of the play screens of the sort, sell and mini modes:
// each name makes its own class, also without its layout or level.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/mini_screens.h"
#include "game/screens/sell_screen.h"
#include "game/screens/sort_floor_plan.h"
#include "game/screens/sort_screen.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

TEST_F(AppTest, ThePlayScreenNamesMakeTheirOwnClasses) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  using Is = std::function<bool(ZQ::IScreen*)>;
  const std::pair<const char*, Is> rows[] = {
      {"SortScreen", [](ZQ::IScreen* s) { return dynamic_cast<CSortScreen*>(s); }},
      {"SortBluePrintScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CSortBluePrintScreen*>(s); }},
      {"SellScreen", [](ZQ::IScreen* s) { return dynamic_cast<CSellScreen*>(s); }},
      {"MiniScreen", [](ZQ::IScreen* s) { return dynamic_cast<CMiniGameScreen*>(s); }},
      {"MiniStatisticScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CMiniStatisticScreen*>(s); }},
  };
  for (const auto& [name, is] : rows) {
    manager->CreateScreen(name, "", {}, nullptr);
    ASSERT_EQ(TopName(), name);
    EXPECT_TRUE(is(manager->GetTopScreen().Get())) << name;
    manager->GetTopScreen()->Activate();
    EXPECT_TRUE(Frames(8)) << name;
    manager->DestroyAllScreens();
  }
  EXPECT_FALSE(LogHas("is a placeholder"));
}

}  // namespace
