/*
 * Reads a chapter's results for display or totals: a per-stage getter builds the stage key and
 * looks it up in the current player's records or in the level data, and Sum adds such a getter
 * over the stages. Chapter and stage count are fixed at creation, but the player is looked up at
 * every call and no result is kept. Time is read from the first stage alone, which holds the
 * chapter's shared clock.
 */
#include "game/modes/sort/sort_stage_statistic.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "framework/core/truncate.h"
#include "game/core/data/level_data.h"
#include "game/core/data/profile_store.h"
#include "game/core/profiles.h"

namespace {

constexpr int kFirstStage = 1;

}  // namespace

ZQ::THolder<CSortStageStatistic> CSortStageStatistic::Create(int chapter, int stageCount) {
  return ZQ::THolder<CSortStageStatistic>(new CSortStageStatistic(chapter, stageCount));
}

ZQ::THolder<CSortStageStatistic> CSortStageStatistic::CreateForCurrentPlayer() {
  CPlayerRecord& player = GetCurrentPlayer();
  const int chapter = ZQ::TruncateToInt(player.GetNumVar(PNV_CHAPTER));
  const int stages = ZQ::TruncateToInt(player.GetNumVar(PNV_CHAPTER_PROGRESS));
  return Create(chapter, stages);
}

// Only the upper end is limited; a stage count of zero or less leaves the loops in Sum empty, so
// the totals are 0.
CSortStageStatistic::CSortStageStatistic(int chapter, int stageCount)
    : m_chapter(chapter), m_stageCount(std::min(stageCount, kMaxStages)) {}

std::string CSortStageStatistic::BuildStageKey(int stage) const {
  return "Stage" + std::to_string(m_chapter) + "_" + std::to_string(stage);
}

float CSortStageStatistic::GetMoney(int stage) const {
  return GetCurrentPlayer().GetStageRecord(BuildStageKey(stage)).value2;
}

float CSortStageStatistic::GetMoneyGoal(int stage) const {
  return GetCurrentPlayer().GetStageRecord(BuildStageKey(stage)).value8;
}

int CSortStageStatistic::GetFoundCount(int stage) const {
  return GetCurrentPlayer().GetStageRecord(BuildStageKey(stage)).value3;
}

int CSortStageStatistic::GetHelpersFound(int stage) const {
  return GetCurrentPlayer().GetStageRecord(BuildStageKey(stage)).value1;
}

int CSortStageStatistic::GetRequiredCount(int stage) const {
  return GetLevelData().GetLevel(BuildStageKey(stage)).requiredCount;
}

int CSortStageStatistic::GetHelperCount(int stage) const {
  return GetLevelData().GetLevel(BuildStageKey(stage)).helperCount;
}

float CSortStageStatistic::GetChapterTimeUsed() const {
  // The field stores the budget minus the time left: with a budget of 600 seconds and 450 left,
  // this is 150.
  return GetCurrentPlayer().GetStageRecord(BuildStageKey(kFirstStage)).value4;
}

float CSortStageStatistic::GetChapterTimeBudget() const {
  return GetLevelData().GetLevel(BuildStageKey(kFirstStage)).timeBudget;
}

// The getter's return type picks the branch at compile time, so money is added as float and counts
// as 64-bit integers.
template <class T>
T CSortStageStatistic::Sum(T (CSortStageStatistic::*perStage)(int) const) const {
  if constexpr (std::is_floating_point_v<T>) {
    T sum = 0;
    for (int stage = kFirstStage; stage <= m_stageCount; ++stage) sum += (this->*perStage)(stage);
    return sum;
  } else {
    // Counts from a profile may be anything: summed wide, kept in range.
    int64_t sum = 0;
    // Two stages of 2000000000 add up to 4000000000 here, which the clamp then lowers to INT_MAX.
    for (int stage = kFirstStage; stage <= m_stageCount; ++stage) sum += (this->*perStage)(stage);
    return static_cast<T>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
  }
}

float CSortStageStatistic::GetTotalMoney() const { return Sum(&CSortStageStatistic::GetMoney); }

float CSortStageStatistic::GetTotalMoneyGoal() const {
  return Sum(&CSortStageStatistic::GetMoneyGoal);
}

int CSortStageStatistic::GetTotalFound() const { return Sum(&CSortStageStatistic::GetFoundCount); }

int CSortStageStatistic::GetTotalRequired() const {
  return Sum(&CSortStageStatistic::GetRequiredCount);
}
