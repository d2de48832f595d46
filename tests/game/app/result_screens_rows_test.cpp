// The registry rows of the result screens after a sort level and a sale.
#include <gtest/gtest.h>

#include "game/screens/sell_statistic_screen.h"
#include "game/screens/sort_result_screens.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

TEST_F(AppTest, TheResultScreenNamesMakeTheirOwnClasses) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  ExpectScreenClasses({
      ScreenClass<CSortCongratulationScreen>("SortCongratulationScreen"),
      ScreenClass<CSortFailScreen>("SortFailScreen"),
      ScreenClass<CSellStatisticScreen>("SellStatisticScreen"),
  });
}

}  // namespace
