/*
 * Fills the two result screens of a sort level from the player's stage records. The shared
 * OnInitialized sets the title and then calls each screen's own FillStatistics and CreateControls,
 * so a screen differs only in its extra second, its message and its button command. Everything is
 * looked up by the last stage's key, which must be stored before either screen opens.
 */
#include "game/screens/sort_result_screens.h"

#include "framework/core/truncate.h"
#include "game/core/data/level_data.h"
#include "game/core/profiles.h"
#include "game/core/time_value_statistic.h"
#include "game/modes/sort/sort_game_field.h"

namespace {

constexpr const char* kContinueItem = "continue";
constexpr const char* kRoomTexts[] = {"_text_room", "_text_room2"};
constexpr const char* kMessageTexts[] = {"_text_message", "_text_message2"};
// A blank instead of a message, written to both text objects when required items are still
// missing.
constexpr const char16_t* kNoMessage = u" ";
constexpr int kFromZero = 0;

// The stage key of the level just played.
std::string LastStageKey() { return GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE); }

}  // namespace

void CSortResultScreen::OnInitialized() {
  CMenuScreenAbstract::OnInitialized();
  const std::u16string title = GetLevelData().GetLevel(LastStageKey()).title;
  for (const char* object : kRoomTexts) SetPanelText(object, title);
  FillStatistics();
  CreateControls();
}

// Items and money come from the level just played, the time from the chapter's first stage.
// Fractions are cut off, not rounded: a chapter time of 89.6 with one extra second is 90.6 and
// counts up to 90.
void CSortResultScreen::AddRows(float extraSeconds) {
  const std::string key = LastStageKey();
  CPlayerRecord& player = GetCurrentPlayer();
  const CPlayerStageRecord& last = player.GetStageRecord(key);
  // The chapter's stages keep their time used together in its first stage.
  const float chapterTime = player.GetStageRecord(SortFirstStageKey(key)).value4;

  AddStatistic(kFromZero, ZQ::THolder<ZQ::CValueStatistic>(new ZQ::CValueStatistic()), kItemsRow,
               last.value3, u"%d");
  AddStatistic(kFromZero, ZQ::THolder<ZQ::CValueStatistic>(new ZQ::CValueStatistic()), kMoneyRow,
               ZQ::TruncateToInt(last.value2), u"$%d");
  AddStatistic(kFromZero, ZQ::THolder<ZQ::CValueStatistic>(new CTimeValueStatistic()), kTimeRow,
               ZQ::TruncateToInt(chapterTime + extraSeconds), u"%02d:%02d");
  ShowPanel();
}

ZQ::THolder<ZQ::IScreen> CSortCongratulationScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSortCongratulationScreen());
}

void CSortCongratulationScreen::FillStatistics() {
  AddRows(0.0f);
  const std::string key = LastStageKey();
  const int found = GetCurrentPlayer().GetStageRecord(key).value3;
  // A level missing from the level data requires nothing: the message shows.
  const bool allFound = found >= GetLevelData().GetLevel(key).requiredCount;
  const std::u16string message = allFound ? PickMessage(kMessagePrefix) : kNoMessage;
  for (const char* object : kMessageTexts) SetPanelText(object, message);
}

void CSortCongratulationScreen::CreateControls() {
  AddMenuItem(kContinueItem, "ok", false, ZQ::HGENS::KC_FLOW_EXIT);
}

ZQ::THolder<ZQ::IScreen> CSortFailScreen::Create() {
  return ZQ::THolder<ZQ::IScreen>(new CSortFailScreen());
}

void CSortFailScreen::FillStatistics() { AddRows(kExtraSeconds); }

void CSortFailScreen::CreateControls() {
  AddMenuItem(kContinueItem, "replay", false, ZQ::HGENS::KC_FLOW_EXIT);
}
