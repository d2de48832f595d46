// The pot, the clock and their texts, the end of a level and what it leaves
// in the player's record and the saved settings file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/modes/mini/mini_fixture.h"

namespace minitest {
namespace {

// The tests run a level frame by frame, with frame lengths in milliseconds, and read the outcome
// from the field, the texts, the current player and the count of saves.
class MiniPot : public MiniTest {
 protected:
  // One item that stays on the field, so the level runs until the pot is
  // empty; its target lies elsewhere.
  void StartWithOneItem() {
    Item("key", 100.0f, 100.0f, 1);
    Target("box", 400.0f, 300.0f, 1);
    StartLevel();
  }
  // The record is looked up anew on each call, so it follows whichever player is current at that
  // moment.
  CPlayerStageRecord& Stage() { return GetCurrentPlayer().GetStageRecord(kStage); }
};

// One run of equal frames from a full pot: `losses` counts the steps of five and also the loss
// sounds.
struct DrainCase {
  const char* name;
  float dt;
  int frames;
  std::string money;
  size_t losses;
};

void PrintTo(const DrainCase& c, std::ostream* os) { *os << c.name; }

class MiniPotDrain : public MiniPot, public testing::WithParamInterface<DrainCase> {};

TEST_P(MiniPotDrain, LosesFiveOnceThePotClockReachesOneAndAHalfSecondsAndStartsItAgain) {
  const DrainCase& c = GetParam();
  StartWithOneItem();
  // The text shows the full pot before any frame has run.
  EXPECT_EQ(Money(), "$500");
  Steps(c.frames, c.dt);
  EXPECT_EQ(Money(), c.money);
  EXPECT_EQ(field->GetPot(), 500.0f - 5.0f * static_cast<float>(c.losses));
  EXPECT_EQ(CountSound(CMiniGameField::kPotLossSound), c.losses);
  EXPECT_FALSE(field->IsLost());
}

// Six frames of 250 ms make exactly 1500, which is enough for a loss. With frames of 1000 the loss
// comes at 2000 and the third frame reaches only 1000; a carried rest of 500 would have made it
// 1500 and cost five more. A single frame costs at most one loss, even at 3000 ms.
const DrainCase kDrainCases[] = {
    {"FiveFramesOf250", 250.0f, 5, "$500", 0},
    {"SixFramesOf250", 250.0f, 6, "$495", 1},
    {"TwelveFramesOf125", 125.0f, 12, "$495", 1},
    // The clock restarts at 0, not at what was left over.
    {"ThreeFramesOf1000", 1000.0f, 3, "$495", 1},
    {"OneFrameOf2000", 2000.0f, 1, "$495", 1},
    {"OneFrameOf3000", 3000.0f, 1, "$495", 1},
    {"SixFramesOf500", 500.0f, 6, "$490", 2},
};

INSTANTIATE_TEST_SUITE_P(Frames, MiniPotDrain, testing::ValuesIn(kDrainCases),
                         [](const testing::TestParamInfo<DrainCase>& info) {
                           // GoogleTest allows only letters, digits and underscores here, so the
                           // case names have no blanks.
                           return std::string(info.param.name);
                         });

TEST_F(MiniPot, TheHundredthLossEmptiesThePotAndTheNextFrameLosesWithNothingEarned) {
  StartWithOneItem();
  // Money from before the level shows that a loss neither adds to it nor takes it away.
  GetCurrentPlayer().GetNumVar(PNV_MONEY) = 40.0f;
  // Each frame fills the pot clock once, so 100 losses of 5 use up the 500.
  Steps(100, 1500.0f);
  EXPECT_EQ(field->GetPot(), 0.0f);
  EXPECT_EQ(Money(), "$0");
  EXPECT_FALSE(field->IsLost()) << "the empty pot loses only in the next frame";
  EXPECT_EQ(saves, 0);

  Step(1500.0f);
  EXPECT_TRUE(field->IsLost());
  EXPECT_FALSE(field->IsWon());
  EXPECT_FALSE(field->IsActive());
  EXPECT_EQ(field->GetLevelTime(), 150.0f) << "a lost frame does not run the clock";
  // `value4` takes the level time in seconds, 100 frames of 1.5 s, and `value5` the pot.
  EXPECT_EQ(Stage().value4, 150.0f);
  EXPECT_EQ(Stage().value5, 0);
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_MONEY), 40.0f);
  EXPECT_EQ(GetCurrentPlayer().GetStrVar(PSV_LAST_STAGE), kStage);
  EXPECT_EQ(saves, 1);

  Steps(3, 1500.0f);
  EXPECT_EQ(saves, 1) << "lost once";
  EXPECT_EQ(CountSound(CMiniGameField::kPotLossSound), 100u);
}

TEST_F(MiniPot, TheTimeTextIsWrittenOnlyWhenItsSecondChanges) {
  StartWithOneItem();
  Step(250.0f);
  EXPECT_EQ(Time(), "00:00") << "the first text of a field";
  // A text written over it stays until the field has a new second.
  layout->SetObjectText(CMiniGameField::kTimeTextObject, u"x");
  // Three frames make 0.75 s, still second 0, so the mark stays; the fourth reaches 1.00 s.
  Steps(2, 250.0f);
  EXPECT_EQ(Time(), "x");
  Step(250.0f);
  EXPECT_EQ(Time(), "00:01");
  // 256 frames of 250 ms are 64 s, which on top of the first second gives 65 s.
  Steps(4 * 64, 250.0f);
  EXPECT_EQ(Time(), "01:05");

  // A new field, on a new layout, writes its first text whatever the last
  // field wrote.
  field.Reset();
  StartLevel();
  // With the mark in place, "00:00" can only come from a write in the next frame.
  layout->SetObjectText(CMiniGameField::kTimeTextObject, u"x");
  Step(250.0f);
  EXPECT_EQ(Time(), "00:00");
}

TEST_F(MiniPot, AWinRecordsTimeAndPotAndAddsThePotToTheMoneyThenSavesOnce) {
  StartWithOneItem();
  CPlayerRecord& player = GetCurrentPlayer();
  player.GetNumVar(PNV_MONEY) = 40.0f;
  // This stage name and the link below are stale on purpose: the win must replace the one and
  // clear the other.
  player.GetStrVar(PSV_LAST_STAGE) = "Stage9_9";
  Stage().links.push_back(CStageLinkEntry{true, 3, "left over"});
  // 1500 ms cost one loss, so the win pays 495 and the money becomes 40 + 495 = 535.
  Steps(6, 250.0f);
  PendCheat(CMiniGameField::kCheatWin);
  Step(250.0f);

  ASSERT_TRUE(field->IsWon());
  EXPECT_FALSE(field->IsActive());
  EXPECT_EQ(Stage().value4, 1.5f) << "the cheat wins before the clock runs";
  EXPECT_EQ(Stage().value5, 495);
  EXPECT_TRUE(Stage().links.empty());
  EXPECT_EQ(player.GetNumVar(PNV_MONEY), 535.0f);
  EXPECT_EQ(player.GetStrVar(PSV_LAST_STAGE), kStage);
  EXPECT_EQ(saves, 1);
  Steps(3, 250.0f);
  EXPECT_EQ(saves, 1) << "won once";

  // This replaces the current game data with what the file holds, so the checks on the live player
  // have to come before it.
  CPlayerRecord& saved = SavedPlayer();
  EXPECT_EQ(saved.GetStageRecord(kStage).value5, 495);
  EXPECT_EQ(saved.GetStageRecord(kStage).value4, 1.5f);
  EXPECT_TRUE(saved.GetStageRecord(kStage).links.empty());
  EXPECT_EQ(saved.GetNumVar(PNV_MONEY), 535.0f);
  EXPECT_EQ(saved.GetStrVar(PSV_LAST_STAGE), kStage);
}

TEST_F(MiniPot, ALevelWithoutItemsIsWonInItsFirstFrameWithTheWholePot) {
  Target("box", 400.0f, 300.0f, 1);
  Object("lamp", 5, 10.0f, 10.0f, 1);  // no part of the mini game
  StartLevel();
  EXPECT_TRUE(field->GetItems().empty());
  EXPECT_EQ(field->GetTargets().size(), 1u);
  GetCurrentPlayer().GetNumVar(PNV_MONEY) = 40.0f;
  // The pot clock stands at 250 ms, short of a loss, so the whole 500 is paid out.
  Step(250.0f);
  ASSERT_TRUE(field->IsWon());
  EXPECT_EQ(Stage().value5, 500);
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_MONEY), 540.0f);
  EXPECT_EQ(CountInScene("lamp"), 0u);
}

TEST_F(MiniPot, TheScreenGivingUpLosesWithAnEmptyPot) {
  StartWithOneItem();
  GetCurrentPlayer().GetNumVar(PNV_MONEY) = 40.0f;
  Steps(6, 250.0f);
  // The call comes between frames with 495 still in the pot; it empties the pot and records the
  // loss at once.
  field->Lose();
  EXPECT_TRUE(field->IsLost());
  EXPECT_EQ(field->GetPot(), 0.0f);
  EXPECT_EQ(Stage().value5, 0);
  EXPECT_EQ(Stage().value4, 1.5f);
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_MONEY), 40.0f);
  // A second call on a lost field must not save again.
  field->Lose();
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace minitest
