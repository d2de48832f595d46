// The screen that shows its layout for a second of its idle phase and then
// leads on: "new_player" when no player profile is selected, else
// "main_menu". Registered as "LoadingScreen".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CLoadingScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr float kWait = 1000.0f;  // ms of the idle phase

  static ZQ::THolder<ZQ::IScreen> Create();

  CLoadingScreen() = default;
  ~CLoadingScreen() override = default;

  // Also sets the current player's string variable 7 from the level group
  // of the stage last played.
  void OnInitialized() override;
  bool UpdateIdle(const float& dt) override;

  float GetWait() const { return m_wait; }

 private:
  float m_wait = 0.0f;
};

// String variable 7: the one character whose code is the low 8 bits of the
// group entry (code 0 included), as the flow's conditions compare it.
std::string StageGroupText(int groupEntry);
