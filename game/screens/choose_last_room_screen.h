// The choice of the basement's variant ("ChooseLastDecorRoomScreen"),
// opened over the decoration floor plan: "room_1", "room_2" and "room_3"
// store their stage key in the player's string variables 12 and 20 and the
// screen closes with "back". A changed choice sells back what was placed in
// the basement chosen before. The first idle frame shows the "decor_end_1"
// page and the first choice the "decor_basement" page, whatever the
// tutorials switch says; after that page the choice is made again, which
// closes the screen.
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CChooseLastDecorRoomScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kIntroTutorial = "decor_end_1";
  static constexpr const char* kChoiceTutorial = "decor_basement";

  static ZQ::THolder<ZQ::IScreen> Create();

  CChooseLastDecorRoomScreen() = default;
  ~CChooseLastDecorRoomScreen() override;

  // After a tutorial page the choice made is issued again.
  void OnActivated() override;
  void OnInitialized() override;
  // "_show" the first time only.
  void StartShow() override;
  bool UpdateIdle(const float& dt) override;
  void OnCommand(const std::string& command) override;
  void CreateControls();

  // What the room placed in the basement of `oldKey` is worth goes back to
  // the player's money, paid once per placed item at its library price, and
  // that room is emptied; the settings are saved then.
  static void RefundRoomItems(const std::string& oldKey);
  // The stage key a room button stands for; empty for any other command.
  static const char* StageOfCommand(const std::string& command);

  const std::string& GetChosenRoom() const { return m_chosenRoom; }

 private:
  void OpenTutorialPage(const char* key);

  bool m_shownOnce = false;
  std::string m_chosenRoom;
};
