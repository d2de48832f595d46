// The registry rows of the decoration screens: each name makes its own
// class.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/choose_last_room_screen.h"
#include "game/screens/decor_cards.h"
#include "game/screens/decor_floor_plan.h"
#include "game/screens/decor_screen.h"
#include "tests/game/app/app_fixture.h"

namespace {

using namespace apptest;

TEST_F(AppTest, TheDecorationScreenNamesMakeTheirOwnClasses) {
  WriteGameData(GameDataWith({}));
  ASSERT_TRUE(Start({}));
  using Is = std::function<bool(ZQ::IScreen*)>;
  const std::pair<const char*, Is> rows[] = {
      {"DecorScreen", [](ZQ::IScreen* s) { return dynamic_cast<CDecorScreen*>(s); }},
      {"DecorGoalScreen", [](ZQ::IScreen* s) { return dynamic_cast<CDecorGoalScreen*>(s); }},
      {"DecorCompleteScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CDecorCompleteScreen*>(s); }},
      {"DecorBluePrintScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CDecorBluePrintScreen*>(s); }},
      {"ChooseLastDecorRoomScreen",
       [](ZQ::IScreen* s) { return dynamic_cast<CChooseLastDecorRoomScreen*>(s); }},
  };
  for (const auto& [name, is] : rows) {
    manager->CreateScreen(name, "", {}, nullptr);
    ASSERT_EQ(TopName(), name);
    EXPECT_TRUE(is(manager->GetTopScreen().Get())) << name;
    manager->DestroyAllScreens();
  }
}

}  // namespace
