// The mini game's two screens. "MiniScreen" runs the mini-game field on the
// level of the current chapter (stage "Stage" + chapter + "_" + progress + 2)
// and leaves with "next" when it is won, "fail_score" when it is lost, or
// "menu" from its button (the in-game menu, through which the player may
// give the level up: the menu then leaves "SkipMiniGame" at 1).
// "MiniStatisticScreen" shows the bonus the last level left in its stage
// record and leaves with "next".
#pragma once

#include <string>

#include "framework/services/screens/menu_screen.h"
#include "game/modes/mini/mini_game_field.h"
#include "game/screens/play_screen.h"

class CMiniGameScreen : public CScreenWithPause {
 public:
  static constexpr const char* kScreenName = "MiniScreen";
  // 1 while the screen has asked for the in-game menu, "0" once it is gone;
  // the menu reads it to know whose level it would end.
  static constexpr const char* kWasMiniGameProperty = "WasMiniGameScreen";
  // Left at 1 by the in-game menu when the player gives the level up.
  static constexpr const char* kSkipProperty = "SkipMiniGame";
  // The chapter's mini level follows its sort stages: progress + 2.
  static constexpr float kStageOffset = 2.0f;

  static ZQ::THolder<ZQ::IScreen> Create();
  // The stage key of the current player's mini level.
  static std::string CurrentStageKey();

  CMiniGameScreen() = default;
  ~CMiniGameScreen() override;

  // The base's part (pause picture, controls, focus handling), then the
  // field on this scene and layout, its level started.
  void OnInitialized() override;
  void OnDestroyed() override;
  // "menu" and the base's "pause" and Escape.
  void CreateControls() override;
  void OnCommand(const std::string& command) override;
  // Fires nothing: the closed event belongs to no one here.
  void OnClosed() override {}
  // The field, then the level's end (not while the tutorial is on top),
  // then the player's giving up.
  bool UpdateIdle(const float& dt) override;

  const CMiniGameFieldHolder& GetField() const { return m_field; }

 private:
  CMiniGameFieldHolder m_field;
};

class CMiniStatisticScreen : public ZQ::HGENS::CMenuScreenAbstract {
 public:
  static constexpr const char* kBonusObject = "_item_bonus";
  // The layout's drawable hosting the bonus panel.
  static constexpr int kBonusHostIndex = 1;
  static constexpr const char* kWinSound = "30 Win";

  static ZQ::THolder<ZQ::IScreen> Create();

  CMiniStatisticScreen() = default;

  // "$" + the pot left of the stage last played, "continue", "30 Win".
  void OnInitialized() override;
};
