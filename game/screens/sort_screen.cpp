#include "game/screens/sort_screen.h"

#include <algorithm>

#include "game/core/profiles.h"
#include "game/modes/sort/sort_stage_statistic.h"
#include "game/screens/screen_helpers.h"

namespace {

constexpr float kFreshHints = 5.0f;

}  // namespace

void ResetSortChapterResults() {
  CPlayerRecord& player = GetCurrentPlayer();
  // Each stage makes a record: a damaged progress must not grow the profile
  // without bound. NaN compares false and resets nothing.
  const float stages = std::min(player.GetNumVar(PNV_CHAPTER_PROGRESS),
                                static_cast<float>(CSortStageStatistic::kMaxStages));
  const float chapter = player.GetNumVar(PNV_CHAPTER);
  for (int stage = 1; static_cast<float>(stage) <= stages; ++stage) {
    CPlayerStageRecord& record =
        player.GetStageRecord(MakeStageKey(chapter, static_cast<float>(stage)));
    record.value3 = 0;
    record.value2 = 0.0f;
    record.value4 = 0.0f;
    record.links.clear();
    record.textListB.clear();
    player.GetNumVar(PNV_HINTS) = kFreshHints;
  }
  SaveSettingsNow();
}
