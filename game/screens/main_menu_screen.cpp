/*
 * Turns four buttons and the Escape key into flow commands, set up on initialisation, and writes
 * the player's greeting into the layout on activation.
 */
#include "game/screens/main_menu_screen.h"

#include "framework/core/animation/animation.h"
#include "framework/services/keyset.h"
#include "game/core/profiles.h"
#include "game/screens/menu_helpers.h"

ZQ::THolder<ZQ::IScreen> CMainMenuScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CMainMenuScreen());
}

void CMainMenuScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  AddItems();
}

void CMainMenuScreen::AddItems() {
  using ZQ::HGENS::KC_FLOW_EXIT;
  AddKeyCommand(GK_ESCAPE, "back", 0, KC_FLOW_EXIT);
  AddMenuItem("continue_game", "back", false, KC_FLOW_EXIT);
  AddMenuItem("profile", "select_player", false, KC_FLOW_EXIT);
  AddMenuItem("options", "menu", false, KC_FLOW_EXIT);
  AddMenuItem("exit", "quit", false, KC_FLOW_EXIT);
}

void CMainMenuScreen::OnActivated() {
  CMenuScreenAbstract::OnActivated();
  // Without a layout there is no text object to fill, so the greeting is skipped.
  if (m_layout) {
    m_layout->SetObjectText(kGreetingObject,
                            FormatPlayerText(kGreetingKey, GetCurrentPlayer().name));
  }
}
