// The framework's own screens are registered under the names that open them.
#include <gtest/gtest.h>

#include "framework/services/screens/confirm_screen.h"
#include "framework/services/screens/framework_screens.h"
#include "framework/services/screens/new_player_screen.h"
#include "framework/services/screens/publisher_screen.h"
#include "tests/framework/services/screens/screen_fixture.h"

namespace {

using namespace screentest;

// CreateScreen gets a registered name, and the new screen is read back from the top of the
// manager. The dynamic_cast to the concrete class then proves which class the name opens; a null
// result fails the check.
TEST_F(ScreenTest, TheFrameworkScreensAreCreatedByTheirNames) {
  // Must run before the first CreateScreen, because the names are looked up in this manager.
  HGENS::RegisterFrameworkScreens(*manager);
  manager->CreateScreen("confirm_screen", "none.layout", {}, "confirm_x");
  EXPECT_NE(dynamic_cast<HGENS::CConfirmMenuScreen*>(manager->GetTopScreen().Get()), nullptr);
  manager->CreateScreen("new_player_screen", "none.layout", {}, nullptr);
  EXPECT_NE(dynamic_cast<HGENS::CNewPlayerMenuScreen*>(manager->GetTopScreen().Get()), nullptr);
  manager->CreateScreen("PublisherScreen", "none.layout", {}, nullptr);
  EXPECT_NE(dynamic_cast<HGENS::CPublisherScreen*>(manager->GetTopScreen().Get()), nullptr);
}

}  // namespace
