/*
 * Checks the figures a chapter statistic reports: it is created with a chapter number and a stage
 * count, and its getters read the current player's records and the level data under keys such as
 * Stage2_1. Both stores are global, so the fixture resets them around each test, and the tests
 * fill them before they ask for a figure. Asking has a side effect, since a stage without a record
 * gets an empty one. The totals run from stage one up to the count, with the count and the integer
 * sums kept within bounds.
 */
#include "game/modes/sort/sort_stage_statistic.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "game/core/profiles.h"

namespace {

// Resets both global stores before and after each test. Records left by an earlier test would
// change the sums and the record counts checked here.
class SortStageStatisticTest : public testing::Test {
 protected:
  void SetUp() override {
    GetGameData() = CGameData();
    GetLevelData() = CLevelData();
  }
  void TearDown() override {
    GetGameData() = CGameData();
    GetLevelData() = CLevelData();
  }
  // A stage the player has played: money, goal, items found and helpers
  // found; the level requires `required` items and has `helpers` helpers.
  static void Played(const std::string& key, float money, float goal, int found, int helpersFound,
                     int required, int helpers) {
    // GetStageRecord and GetLevel create the entry when the key is absent, so this works on the
    // freshly reset stores.
    CPlayerStageRecord& record = GetCurrentPlayer().GetStageRecord(key);
    record.value2 = money;
    record.value8 = goal;
    record.value3 = found;
    record.value1 = helpersFound;
    CLevelRecord& level = GetLevelData().GetLevel(key);
    level.requiredCount = required;
    level.helperCount = helpers;
  }
};

TEST_F(SortStageStatisticTest, StageKeysHaveNoLeadingZeros) {
  EXPECT_EQ(CSortStageStatistic::Create(3, 1)->BuildStageKey(12), "Stage3_12");
  EXPECT_EQ(CSortStageStatistic::Create(10, 1)->BuildStageKey(1), "Stage10_1");
}

TEST_F(SortStageStatisticTest, ReadsEachStageFromThePlayerAndTheLevel) {
  Played("Stage2_1", 10.5f, 20.0f, 4, 1, 5, 2);
  Played("Stage2_2", 7.25f, 30.0f, 6, 2, 6, 3);
  const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::Create(2, 2);
  EXPECT_FLOAT_EQ(statistic->GetMoney(2), 7.25f);
  EXPECT_FLOAT_EQ(statistic->GetMoneyGoal(2), 30.0f);
  EXPECT_EQ(statistic->GetFoundCount(2), 6);
  EXPECT_EQ(statistic->GetHelpersFound(2), 2);
  EXPECT_EQ(statistic->GetRequiredCount(2), 6);
  EXPECT_EQ(statistic->GetHelperCount(2), 3);
}

TEST_F(SortStageStatisticTest, TheSumsRunOverStagesOneToTheCount) {
  Played("Stage2_1", 10.5f, 20.0f, 4, 1, 5, 2);
  Played("Stage2_2", 7.25f, 30.0f, 6, 2, 6, 3);
  // Stage three holds large numbers so that reading one stage too many shows: the totals must stay
  // 10.5 + 7.25 = 17.75 for money, 4 + 6 = 10 found and 5 + 6 = 11 required.
  Played("Stage2_3", 100.0f, 100.0f, 50, 9, 50, 9);  // beyond the count
  const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::Create(2, 2);
  EXPECT_FLOAT_EQ(statistic->GetTotalMoney(), 17.75f);
  EXPECT_FLOAT_EQ(statistic->GetTotalMoneyGoal(), 50.0f);
  EXPECT_EQ(statistic->GetTotalFound(), 10);
  EXPECT_EQ(statistic->GetTotalRequired(), 11);
}

TEST_F(SortStageStatisticTest, ACountOfZeroOrLessGivesZeroSums) {
  Played("Stage1_1", 10.0f, 20.0f, 4, 1, 5, 2);
  for (const int count : {0, -3}) {
    const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::Create(1, count);
    EXPECT_FLOAT_EQ(statistic->GetTotalMoney(), 0.0f);
    EXPECT_FLOAT_EQ(statistic->GetTotalMoneyGoal(), 0.0f);
    EXPECT_EQ(statistic->GetTotalFound(), 0);
    EXPECT_EQ(statistic->GetTotalRequired(), 0);
  }
}

TEST_F(SortStageStatisticTest, AStageNeverPlayedReadsZerosAndAddsAnEmptyRecord) {
  const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::Create(4, 3);
  EXPECT_FLOAT_EQ(statistic->GetMoney(2), 0.0f);
  EXPECT_FLOAT_EQ(statistic->GetMoneyGoal(2), 0.0f);
  EXPECT_EQ(statistic->GetFoundCount(2), 0);
  EXPECT_EQ(statistic->GetRequiredCount(2), 0);
  // Find looks without creating, so a record found here was added by the getters above.
  // GetStageRecord would add one itself and prove nothing.
  const CPlayerStageRecord* added = GetCurrentPlayer().stageRecords.Find("Stage4_2");
  ASSERT_TRUE(added);
  EXPECT_EQ(*added, CPlayerStageRecord());
  EXPECT_TRUE(GetLevelData().FindLevel("Stage4_2"));
}

// Stage two gets different times, so a sum (132 used) or a read of the last stage (99) would fail.
TEST_F(SortStageStatisticTest, TheChapterTimesComeFromStageOne) {
  GetCurrentPlayer().GetStageRecord("Stage5_1").value4 = 33.0f;
  GetCurrentPlayer().GetStageRecord("Stage5_2").value4 = 99.0f;
  GetLevelData().GetLevel("Stage5_1").timeBudget = 600.0f;
  GetLevelData().GetLevel("Stage5_2").timeBudget = 10.0f;
  const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::Create(5, 2);
  EXPECT_FLOAT_EQ(statistic->GetChapterTimeUsed(), 33.0f);
  EXPECT_FLOAT_EQ(statistic->GetChapterTimeBudget(), 600.0f);
}

TEST_F(SortStageStatisticTest, AnAbsurdStageCountReads99Stages) {
  CPlayerRecord& player = GetCurrentPlayer();
  player.GetNumVar(PNV_CHAPTER) = 2.0f;
  // The progress variable is a float taken from the profile and becomes the stage count. Without
  // the cap at 99, each total would walk a billion stages and add a record for each one.
  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1e9f;
  const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::CreateForCurrentPlayer();
  EXPECT_EQ(statistic->GetChapter(), 2);
  EXPECT_EQ(statistic->GetStageCount(), 99);
  EXPECT_EQ(statistic->GetTotalFound(), 0);
  EXPECT_EQ(GetCurrentPlayer().stageRecords.Size(), 99u);
  EXPECT_TRUE(GetCurrentPlayer().stageRecords.Contains("Stage2_99"));
  EXPECT_EQ(GetLevelData().GetLevels().Size(), 0u) << "only the player's records were read";
}

// INT_MAX + INT_MAX and INT_MIN + INT_MIN overflow an int, which is undefined behaviour in C++.
// The sums have to stop at the end of the range instead.
TEST_F(SortStageStatisticTest, CountsFromAProfileAddUpWithinTheIntRange) {
  Played("Stage1_1", 0.0f, 0.0f, INT_MAX, 0, INT_MIN, 0);
  Played("Stage1_2", 0.0f, 0.0f, INT_MAX, 0, INT_MIN, 0);
  const ZQ::THolder<CSortStageStatistic> statistic = CSortStageStatistic::Create(1, 2);
  EXPECT_EQ(statistic->GetTotalFound(), INT_MAX);
  EXPECT_EQ(statistic->GetTotalRequired(), INT_MIN);
}

}  // namespace
