// The result screen of a sale, "SellStatisticScreen": the level's title, six
// counting rows (the sale's time, shoppers served, earnings, the chapter's
// sort money counted from the earnings, the money the player has with the
// earnings, and the shoppers lost counted down from 50), a random message
// after a good sale and, when the sale earned anything, thirty coins thrown
// onto the panel. "continue" adds the earnings to the player's money and
// leaves with "next"; after a lost or poor sale ("ReplaySellEnabled" 1) it
// first asks over the screen whether to play the sale again: "yes" leaves
// with "replay" and the money unchanged, any other answer as "continue".
#pragma once

#include <string>

#include "framework/core/object_model.h"
#include "game/core/play/fly_object.h"
#include "game/screens/statistic_screen.h"

class CSellStatisticScreen : public CBaseStatistic {
 public:
  static constexpr const char* kReplayProperty = "ReplaySellEnabled";
  static constexpr const char* kShoppersLostProperty = "ShoppersLost";
  static constexpr const char* kMessagePrefix = "sale_msg_";
  static constexpr const char* kWinSound = "30 Win";
  // The replay question, opened over this screen in its scene.
  static constexpr const char* kQuestionScreen = "ConfirmScreen";
  static constexpr const char* kQuestionLayout = "game_menu._confirm_bea_card";
  // The button's command, and what it becomes after a good sale.
  static constexpr const char* kButtonCommand = "_next";
  static constexpr const char* kNextCommand = "next";
  static constexpr const char* kReplayCommand = "replay";
  // The shoppers-lost row counts down from here.
  static constexpr int kShoppersStart = 50;

  // The coin shower.
  static constexpr int kCoinCount = 30;
  static constexpr const char* kCoinAnimation = "interface.meney_fly";
  static constexpr const char* kCoinPart = "_fly";
  static constexpr int kCoinLayer = 4600;
  static constexpr float kCoinStartX = 727.0f;
  static constexpr float kCoinStartY = 103.0f;
  // The coins land at the layout's position moved by this.
  static constexpr float kCoinEndDx = -125.0f;
  static constexpr float kCoinEndDy = 75.0f;
  static constexpr const char* kCoinSound = "22 Money (new)";
  static constexpr float kCoinSoundGap = 100.0f;  // ms

  static ZQ::THolder<ZQ::IScreen> Create();

  ~CSellStatisticScreen() override;

  void OnInitialized() override;
  // The coins fly in every phase.
  bool UpdateShow(const float& dt) override;
  bool UpdateIdle(const float& dt) override;
  bool UpdateHide(const float& dt) override;
  void OnCommand(const std::string& command) override;
  void FillStatistics() override;

  void CreateControls();
  void StartMoneyFly();
  // A landed coin vanishes with a chink.
  void OnCoinArrived(CFlyObjectHolder coin);
  // The replay question; false when it could not be opened.
  bool AskReplay();
  // The question's answer, read when it has finished; it is destroyed.
  void OnConfirmClosed(ZQ::THolder<ZQ::IScreen> question);

  const CFlyObjectWorker& GetCoins() const { return m_coins; }

 private:
  // The sale's earnings go into the player's money (numeric variable 11).
  static void AddEarnings();

  CFlyObjectWorker m_coins;
  bool m_answered = false;
  bool m_replay = false;
};
