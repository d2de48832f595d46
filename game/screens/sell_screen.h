// The yard sale's play screen ("SellScreen"). It hosts the sell field, which
// runs the whole sale; the screen starts the level of the current chapter and
// level, forwards its "menu", "hint" and "pause" buttons, pauses the field
// while the in-game menu or the pause screen covers it, puts the hint
// particle on its hint button whenever the field reports a while without a
// sale, and turns the sale's end into the flow's command: "score" (won; the
// game property "ReplaySellEnabled" tells the statistics screen whether the
// result was poor), "fail_score" (lost) or "exit" (left through the in-game
// menu, which leaves "LeaveSell" at 1).
#pragma once

#include <string>

#include "game/modes/sell/sell_game_field.h"
#include "game/screens/play_screen.h"

class CSellScreen : public CScreenWithPause {
 public:
  static constexpr const char* kScreenName = "SellScreen";
  static constexpr const char* kReplayProperty = "ReplaySellEnabled";
  static constexpr const char* kLeaveProperty = "LeaveSell";

  static ZQ::THolder<ZQ::IScreen> Create();

  CSellScreen() = default;
  ~CSellScreen() override;

  // The base's part first, then the field on this scene with the panel of
  // this layout, the level started and the reminder bound.
  void OnInitialized() override;
  // "menu", "hint", then the base's "pause".
  void CreateControls() override;
  void OnCommand(const std::string& command) override;
  // "_show", and "_show1" in its place the first time.
  void StartShow() override;
  // Back on top: a sale the player chose to leave is lost.
  void OnActivated() override;
  bool UpdateIdle(const float& dt) override;

  // The hint button's count and pulse; nothing without the button.
  void RefreshHintButton(const float& dt);
  // The field's reminder: the particle on the hint button.
  void OnReminder();

  const CSellGameFieldHolder& GetField() const { return m_field; }

 private:
  // The sale's end as the flow's command, when it has ended.
  void ExitAtTheEnd();

  CSellGameFieldHolder m_field;
  bool m_skipFieldUpdate = false;
  bool m_firstShowDone = false;
};
