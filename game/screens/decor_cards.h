// The two cards of the decoration game that the decoration screen opens
// over its own scene:
// - CDecorGoalScreen ("DecorGoalScreen"): the room's goal text, its name
//   (twice) and a completion label, blanked while the goal is not met; its
//   show part plays only the first time it shows;
// - CDecorCompleteScreen ("DecorCompleteScreen"): the finished room's goal
//   text and name.
// The texts come in game properties set just before the card opens:
// "DecorGoalText" (consumed), "DecorRoomName" and "IsGoalComplete" (0 or 1).
// "continue" ends a card with "back". Without its layout a card cannot be
// read: it ends at once with "back" rather than wait invisible on top.
#pragma once

#include "framework/services/screens/menu_screen.h"

class CDecorGoalScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kGoalTextProperty = "DecorGoalText";
  static constexpr const char* kRoomNameProperty = "DecorRoomName";
  static constexpr const char* kCompleteProperty = "IsGoalComplete";

  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;
  // Uncovered again, the card goes on in its idle phase.
  void StartShow() override;
  bool UpdateIdle(const float& dt) override;

  bool WasShown() const { return m_shownOnce; }

 private:
  bool m_shownOnce = false;
};

class CDecorCompleteScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;
  bool UpdateIdle(const float& dt) override;
};

// The cards' one button: "continue" issuing "back", shown again on return,
// ending through the hide part.
void AddContinueItem(ZQ::HGENS::CMenuScreenAbstract& screen);
