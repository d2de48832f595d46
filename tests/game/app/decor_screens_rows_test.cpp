// The registry rows of the decoration screens: each name makes its own
// class.
#include <gtest/gtest.h>

#include "game/screens/choose_last_room_screen.h"
#include "game/screens/decor_cards.h"
#include "game/screens/decor_floor_plan.h"
#include "game/screens/decor_screen.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

// Start reads its flow steps from the game data, so the data must be written first. Its step list
// is empty here, so no flow step can open a screen, and the rows below show what the registry
// makes for a bare name.
TEST_F(AppTest, TheDecorationScreenNamesMakeTheirOwnClasses) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  ExpectScreenClasses({
      ScreenClass<CDecorScreen>("DecorScreen"),
      ScreenClass<CDecorGoalScreen>("DecorGoalScreen"),
      ScreenClass<CDecorCompleteScreen>("DecorCompleteScreen"),
      ScreenClass<CDecorBluePrintScreen>("DecorBluePrintScreen"),
      ScreenClass<CChooseLastDecorRoomScreen>("ChooseLastDecorRoomScreen"),
  });
}

}  // namespace
