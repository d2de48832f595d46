// The framework's own screens under the names the game and the framework's
// dialogs open them by.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {
class IGameManager;
}

namespace ZQ::HGENS {

// "confirm_screen", "new_player_screen" and "PublisherScreen"; a game that
// registers a screen of one of these names afterwards replaces it.
void RegisterFrameworkScreens(IGameManager& manager);

}  // namespace ZQ::HGENS
