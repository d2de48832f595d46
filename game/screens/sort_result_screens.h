// The two screens after a sort level, which the flow chooses between:
// CSortCongratulationScreen ("SortCongratulationScreen") after a won level
// and CSortFailScreen ("SortFailScreen") after a lost one. Both show the
// level's title and three counting rows: the items found and the money
// collected in the level just played (string variable 9), and the time the
// chapter's stages have used together (kept in the chapter's first stage).
// Their one button "continue" leaves with "ok" or "replay". The
// congratulation screen also shows one of three messages when the level's
// required items were all found.
#pragma once

#include <string>

#include "game/screens/statistic_screen.h"

class CSortResultScreen : public CBaseStatistic {
 public:
  static constexpr const char* kItemsRow = "_text_item_collected";
  static constexpr const char* kMoneyRow = "_text_price";
  static constexpr const char* kTimeRow = "_text_time";

  // The title, the rows, then the button.
  void OnInitialized() override;

 protected:
  // The three rows; the chapter time is shown `extraSeconds` longer.
  void AddRows(float extraSeconds);
  // The "continue" item with the screen's command.
  virtual void CreateControls() = 0;
};

class CSortCongratulationScreen : public CSortResultScreen {
 public:
  static constexpr const char* kMessagePrefix = "sort_msg_";

  static ZQ::THolder<ZQ::IScreen> Create();

  void FillStatistics() override;

 protected:
  void CreateControls() override;
};

class CSortFailScreen : public CSortResultScreen {
 public:
  // The time row counts one second past the chapter's time used.
  static constexpr float kExtraSeconds = 1.0f;

  static ZQ::THolder<ZQ::IScreen> Create();

  void FillStatistics() override;

 protected:
  void CreateControls() override;
};
