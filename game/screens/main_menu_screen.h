// The main menu, registered as "MainMenuScreen": it greets the current
// player by name and offers four buttons, each issuing a command that the
// game flow's data turn into the next screen.
#pragma once

#include "framework/services/screens/menu_screen.h"

class CMainMenuScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  // The greeting's format (one text argument, the name) and its text object.
  static constexpr const char* kGreetingKey = "Welcome_player";
  static constexpr const char* kGreetingObject = "_item_text";

  static ZQ::THolder<ZQ::IScreen> Create();

  // The initialised event, then the buttons and keys.
  void OnInitialized() override;
  // Every time the menu comes on top, the greeting is built anew, so it
  // follows a change of player made on the profile screen.
  void OnActivated() override;

  // Escape and "continue_game" give "back", "profile" "select_player",
  // "options" "menu" and "exit" "quit", all through the hide part.
  void AddItems();
};
