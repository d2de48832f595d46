// Whole sort levels in the harness: clicks, a hint and a repair to a win
// through the box, a loss by the clock, and the replay restored from the
// saved profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_random.h"
#include "game/modes/sort/sort_game_field.h"
#include "tests/game/modes/sort/sort_field_fixture.h"

namespace {

using namespace sorttest;
using Strings = std::vector<std::string>;

// Three plain items of which two are in play, a repairable vase with its
// glue and their shadows, scenery: three items required, one helper.
class SortFieldPlayTest : public SortFieldTest {
 protected:
  void SetUp() override {
    SortFieldTest::SetUp();
    if (HasFatalFailure()) return;
    Place("cup", kItem, 300, 100);
    Place("jug", kItem, 350, 100);
    Place("bowl", kItem, 450, 100);
    Place("vase", kItem, 300, 200);
    Place("glue", kHelper, 500, 300);
    Place("vase_sh", kScenery, 300, 230);
    Place("glue_sh", kScenery, 500, 330);
    Place("wall", kScenery, 600, 400);
    CLevelRecord& level = Level();
    level.requiredCount = 3;
    level.helperCount = 1;
    level.priceFloor = 1.0f;
  }
  std::vector<std::string> SoundNames() const {
    std::vector<std::string> names;
    for (long f = 1; f <= frame; ++f) {
      for (const std::string& name : SoundsIn(f)) names.push_back(name);
    }
    return names;
  }
};

TEST_F(SortFieldPlayTest, AHintClicksAndARepairWinTheLevelThroughTheBox) {
  // The shuffle keeps cup and jug first; the hint takes the first item; the
  // box flights start at once and last 800 ms.
  CScriptedGameRandom random({1, 2, 0, 0, 0, 0, 800, 800, 800});
  StartLevel();
  EXPECT_EQ(Names(field->GetFieldObjects()),
            (Strings{"cup", "jug", "vase", "glue", "vase_sh", "glue_sh", "wall"}));
  GetCurrentPlayer().GetNumVar(PNV_HINTS) = 1.0f;
  PressHint();
  UntilIdle();
  ClickObjectAt(300, 100);
  ClickObjectAt(300, 200);
  ClickObjectAt(350, 100);
  UntilIdle();
  Frames(3);
  EXPECT_EQ(Names(field->GetFoundItems()), (Strings{"jug", "vase", "cup"}));
  EXPECT_FALSE(OnField("vase_sh"));
  EXPECT_FLOAT_EQ(field->GetMoney(), 20.0f);
  EXPECT_FALSE(field->IsBoxShown()) << "the vase is worth more once repaired";
  ClickObjectAt(500, 300);
  for (int i = 0; i < 300 && !field->IsWon(); ++i) Frame();

  ASSERT_TRUE(field->IsWon());
  EXPECT_TRUE(field->MayLeave());
  EXPECT_TRUE(field->IsIdle());
  EXPECT_FLOAT_EQ(field->GetMoney(), 35.0f);
  EXPECT_EQ(SoundNames(), (Strings{"18 Hint", "19 Item Found", "19 Item Found", "19 Item Found",
                                   "17 Helper Found", "20 Item upgrade", "18 Hint", "30 Win"}));
  EXPECT_EQ(wrongClicks, 0);
  EXPECT_EQ(collected, 4);
  const CPlayerStageRecord& stage = SavedPlayer().GetStageRecord(kStage);
  EXPECT_EQ(stage.textListB, (Strings{Key("cup"), Key("jug"), Key("vase")}));
  EXPECT_EQ(stage.value3, 3);
  EXPECT_EQ(stage.value1, 1);
  EXPECT_FLOAT_EQ(stage.value2, 35.0f);
  EXPECT_FLOAT_EQ(stage.value8, 35.0f);
  ASSERT_EQ(stage.links.size(), 3u);
  EXPECT_EQ(stage.links[1], (CStageLinkEntry{true, 4, Key("vase")}));
}

TEST_F(SortFieldPlayTest, TheClockEndsALevelWithTooFewFindsInALoss) {
  Level().timeBudget = 5.0f;
  StartLevel();
  Click(310, 110);
  constexpr float kExactStep = 125.0f;  // the clock reaches 0 exactly
  Frame(kExactStep);
  for (int i = 0; i < 100 && !field->IsLost(); ++i) Frame(kExactStep);
  ASSERT_TRUE(field->IsLost());
  EXPECT_FALSE(field->IsWon());
  EXPECT_FALSE(field->MayLeave());
  EXPECT_TRUE(field->IsIdle()) << "the screen may leave with its failure";
  EXPECT_EQ(frame, 40);
  EXPECT_EQ(FramesOf("21 Lost"), (std::vector<long>{40}));
  EXPECT_FALSE(field->IsTimeTickPlaying());
  const CPlayerStageRecord& stage = SavedPlayer().GetStageRecord(kStage);
  EXPECT_EQ(stage.value3, 1);
  EXPECT_FLOAT_EQ(stage.value4, 5.0f);
  EXPECT_EQ(stage.links.size(), 1u);
}

TEST_F(SortFieldPlayTest, AReplayRestoresTheFindsFromTheSavedProfile) {
  CScriptedGameRandom random({1, 2});
  StartLevel();
  ClickObjectAt(300, 200);
  UntilIdle();
  ClickObjectAt(500, 300);
  UntilIdle(200);
  ClickObjectAt(350, 100);
  UntilIdle();
  Frames(3);
  field->WriteResults();  // as the sort screen does when it goes
  field.Reset();

  SavedPlayer();
  StartLevel(kStage, true);
  EXPECT_EQ(Names(field->GetFoundItems()), (Strings{"jug", "vase"}));
  EXPECT_TRUE(Found("vase")->IsRepaired());
  EXPECT_EQ(Names(field->GetFieldObjects()), (Strings{"cup", "wall"})) << "selection kept";
  EXPECT_FLOAT_EQ(field->GetMoney(), 30.0f);
  EXPECT_EQ(MoneyText(), "$ 30");
  ClickObjectAt(300, 100);
  EXPECT_EQ(OnField("cup")->GetFoundOrder(), 3);
  UntilIdle();
  Frames(3);
  EXPECT_FLOAT_EQ(field->GetMoney(), 35.0f);
  EXPECT_TRUE(field->IsBoxShown() || field->IsWon()) << "every item found at the goal";
}

}  // namespace
