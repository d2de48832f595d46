// The stand-in application's menu, until the game's own screens exist: it
// shows every kind of control on the sample layout "main_menu.menu" and
// leads, through a confirmed item, to the new-player screen.
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CStandInMenuScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kName = "standin_menu";
  static constexpr const char* kLayout = "main_menu.menu";
  // The command of the confirmed item; the application opens the
  // new-player screen on it.
  static constexpr const char* kNewPlayerCommand = "new_player";
  static constexpr int kListItems = 6;

  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;

  void OnSoundClick(ZQ::CControlHolder button, const ZQ::TPoint<int>& point, int buttons);
  void OnItemHover(ZQ::CControlHolder button);
};
