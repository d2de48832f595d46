// The registry rows of the result screens after a sort level and a sale.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/sell_statistic_screen.h"
#include "game/screens/sort_result_screens.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

TEST_F(AppTest, TheResultScreenNamesMakeTheirOwnClasses) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  using Is = std::function<bool(ZQ::IScreen*)>;
  const std::pair<const char*, Is> rows[] = {
      {"SortCongratulationScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CSortCongratulationScreen*>(s); }},
      {"SortFailScreen", [](ZQ::IScreen* s) { return dynamic_cast<CSortFailScreen*>(s); }},
      {"SellStatisticScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CSellStatisticScreen*>(s); }},
  };
  for (const auto& [name, is] : rows) {
    manager->CreateScreen(name, "", {}, nullptr);
    ASSERT_EQ(TopName(), name);
    EXPECT_TRUE(is(manager->GetTopScreen().Get())) << name;
    manager->DestroyAllScreens();
  }
}

}  // namespace
