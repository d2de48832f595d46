/*
 * Hands the game manager a creation function for each of the framework's screens.
 */
#include "framework/services/screens/framework_screens.h"

#include "framework/services/game_manager.h"
#include "framework/services/screens/confirm_screen.h"
#include "framework/services/screens/new_player_screen.h"
#include "framework/services/screens/publisher_screen.h"

namespace ZQ::HGENS {

void RegisterFrameworkScreens(IGameManager& manager) {
  // Uses the shared constant because CMenuScreenAbstract destroys the closed dialog under the same
  // name.
  manager.RegisterScreen(CScreenAbstract::kConfirmScreenName, &CConfirmMenuScreen::Create);
  manager.RegisterScreen("new_player_screen", &CNewPlayerMenuScreen::Create);
  manager.RegisterScreen("PublisherScreen", &CPublisherScreen::Create);
}

}  // namespace ZQ::HGENS
