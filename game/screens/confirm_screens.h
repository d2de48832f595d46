// The small question and message overlays that screens open over their own
// scene and that answer with their exit command:
// - CConfirmScreen ("ConfirmScreen", "confirm_exit_screen"): yes or no to
//   the question the opener left in the game property "ConfirmText"; the
//   sounds are paused while it exists;
// - CConfirmExitSortScreen ("ConfirmExitSortScreen"): leave ("back"),
//   replay or go on ("next") over the sort floor plan;
// - CWarningScreen ("WarningScreen"): the message of "WarningText" with one
//   button and no key.
// Each text property is consumed: read once, then emptied. Without its
// layout a screen cannot ask: it ends at once with "back", which no opener
// takes for a yes and which closes it like any "back".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"

class CConfirmScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kTextProperty = "ConfirmText";

  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;
  // The paused sounds go on once the opener destroys the question.
  void OnDestroyed() override;
  bool UpdateIdle(const float& dt) override;
};

class CConfirmExitSortScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;
  bool UpdateIdle(const float& dt) override;
  // The click that chose is not seen again by the floor plan underneath.
  void OnCommand(const std::string& command) override;
};

class CWarningScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kTextProperty = "WarningText";

  static ZQ::THolder<ZQ::IScreen> Create();

  void OnInitialized() override;
  bool UpdateIdle(const float& dt) override;
};
