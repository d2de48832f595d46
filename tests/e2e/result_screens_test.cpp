// The result screens in the real program on the sample, headless: a copy of
// the sample's game data whose start leads to the sale's statistics of a
// player who has just sold in the first chapter (their records in the
// defaults profile, a level data file with the levels' titles), both written
// to the override folder. The statistics throw their coins and count; a
// click hurries the rows, "continue" leads to the sort level's
// congratulation, whose "continue" leads to the fail screen; the window is
// then closed with "yes" to the exit question.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/data/game_data.h"
#include "game/core/data/level_data.h"
#include "tests/e2e/sample_run.h"
#include "tests/support/game/flow_records.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;
using testsupport::QuadQuery;

// The result screens' pictures.
const std::string kResults = e2e::SampleTexture("results");

// At a 20 ms step: the sale's statistics from the first frame, a click that
// hurries its rows, "continue" (at 400, 505); the congratulation from about
// frame 300, hurried and left the same way (its button at 400, 440); the
// fail screen from about frame 420; the window closed and the question
// answered.
const char* const kInput =
    "200 mouse 100 100\n201 button down 1\n203 button up 1\n"
    "280 mouse 400 505\n281 button down 1\n283 button up 1\n"
    "350 mouse 100 100\n351 button down 1\n353 button up 1\n"
    "400 mouse 400 440\n401 button down 1\n403 button up 1\n"
    "520 close\n565 keydown 0x0D\n567 keyup 0x0D\n";
constexpr int kAnswerFrame = 565;
constexpr int kFrames = 700;

// A step to `target` with its layout.
CGameFlowStep Step(const std::string& event, const std::string& screen, const std::string& target,
                   const std::string& layout) {
  CGameFlowStep step = testsupport::Step(event, screen, target);
  step.screenParams.layoutName = layout;
  return step;
}

class ResultScreensRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage();
    CGameData data;
    ASSERT_TRUE(run_.ReadGameData(data));
    std::vector<CGameFlowStep>& steps = data.GetSteps();
    steps.push_back(
        Step("show_publisher", "None", "SellStatisticScreen", "game_menu.sell_statistic"));
    CGameFlowStep congratulation = Step("next", "SellStatisticScreen", "SortCongratulationScreen",
                                        "game_menu.sort_congratulation");
    // The sort level of the chapter becomes the level last played.
    congratulation.actions.push_back(testsupport::StrItem(PSV_LAST_STAGE, "Stage1_2"));
    steps.push_back(congratulation);
    steps.push_back(
        Step("ok", "SortCongratulationScreen", "SortFailScreen", "game_menu.sort_fail"));

    // The player who has just sold in chapter 1, after two sort stages.
    CPlayerRecord* player = data.GetProfileStore().players.Find(u"");
    ASSERT_NE(player, nullptr);
    player->GetNumVar(PNV_CHAPTER) = 1.0f;
    player->GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
    player->GetNumVar(PNV_MONEY) = 500.0f;
    player->GetStrVar(PSV_LAST_STAGE) = "Stage1_3";
    CPlayerStageRecord& first = player->GetStageRecord("Stage1_1");
    first.value2 = 120.0f;
    first.value4 = 200.0f;  // the chapter's time used
    CPlayerStageRecord& second = player->GetStageRecord("Stage1_2");
    second.value2 = 95.5f;
    second.value3 = 5;
    CPlayerStageRecord& sale = player->GetStageRecord("Stage1_3");
    sale.value2 = 75.5f;
    sale.value3 = 6;
    sale.value4 = 83.0f;

    tools::LevelDataFile levels;
    CLevelRecord attic;
    attic.stageKey = "Stage1_2";
    attic.title = u"The attic";
    attic.requiredCount = 5;
    CLevelRecord yard;
    yard.stageKey = "Stage1_3";
    yard.title = u"The yard sale";
    levels.levels = {attic, yard};

    ASSERT_TRUE(run_.WriteOverride("gamedata.bin", tools::GameDataBytes(tools::ToFile(data))));
    ASSERT_TRUE(run_.WriteOverride("levelsdata.bin", tools::LevelDataBytes(levels)));
  }
  SampleRun run_;
};

TEST_F(ResultScreensRun, TheSalesStatisticsThenTheSortLevelsResults) {
  ASSERT_EQ(run_.Run(kInput, kFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"SellStatisticScreen\"",
                                    "Destroy screen \"SellStatisticScreen\"",
                                    "Create screen \"SortCongratulationScreen\"",
                                    "Destroy screen \"SortCongratulationScreen\"",
                                    "Create screen \"SortFailScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"SortFailScreen\"",
                                }));
  const std::string log = run_.Log();
  for (const char* text :
       {"Can't find screen", "NOT FOUND", "not found", "has no layout", "Can't load"}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text;
  }
  // Coins (24 high, however they spin and turn) in flight between their
  // first delay and their landing; the purse (48 x 40) on the card.
  size_t coins = 0;
  for (long frame = 40; frame < 180; ++frame) {
    for (const auto& quad : run_.Quads(frame, {.source = kResults})) {
      const float side =
          std::hypot(quad.corners[3].x - quad.corners[0].x, quad.corners[3].y - quad.corners[0].y);
      coins += std::abs(side - 24.0f) < 0.5f ? 1 : 0;
    }
  }
  EXPECT_GT(coins, 30u);
  EXPECT_EQ(
      run_.Quads(150, {.left = 251, .top = 367, .right = 299, .bottom = 407, .source = kResults})
          .size(),
      1u);
  // "continue" adds the earnings: the money is saved with the profiles.
  e2e::SettingParts saved;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), saved));
  const CPlayerRecord* player = saved.profiles.players.Find(u"");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(
      player->numericVariables.Find(PNV_MONEY) ? *player->numericVariables.Find(PNV_MONEY) : -1.0f,
      575.5f);
  EXPECT_GT(run_.LastFrame(), kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kAnswerFrame + 50);
}

}  // namespace
