// The sort field's money texts and pulse, its reminder, the cheat numbers
// and the hover tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/modes/sort/sort_game_field.h"
#include "tests/game/modes/sort/sort_field_fixture.h"

namespace {

using namespace sorttest;

// The small level is placed in set-up but started by each test, so a test can still change prices
// or level values before the field takes them in.
class SortFieldMoneyTest : public SortFieldTest {
 protected:
  void SetUp() override {
    SortFieldTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceSmallLevel();
  }
  // The largest horizontal scale of the outer money display over frames.
  float PulseOver(int frames) {
    // The scale is sampled after every frame and the peak kept, so a test need not know in which
    // frame a pulse is widest; a display that stays at its normal size gives exactly 1.
    float largest = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Frame();
      largest = std::max(largest, MoneyOuter()->GetScale().x);
    }
    return largest;
  }
  std::string TooltipText() const {
    return Text(field->GetToolTip()->GetAnimation(), "_text_name");
  }
};

// Prices ending in a half make the rounding visible. The goal is 12.5 + 10 + 15 + 20 + 20 + 30 =
// 107.5, with vase and clock at their repaired prices, and becomes 108; the sums 12.5 and 22.5 go
// down to 12 and 22.
TEST_F(SortFieldMoneyTest, TheMoneyTextIsTheSumRoundedAfterADollarAndTheGoalHasNone) {
  Masked("cup", 12.5f);
  StartLevel();
  EXPECT_EQ(Text(CSortGameField::HostedAnimation(layout, "_item_max_money"), "_text2"), "108");
  ClickObjectAt(300, 100);
  UntilIdle();
  EXPECT_EQ(MoneyText(), "$ 12") << "halves go to the even number";
  EXPECT_EQ(Text(MoneyInner(), "_text2"), "$ 12");
  ClickObjectAt(350, 100);
  UntilIdle();
  EXPECT_FLOAT_EQ(field->GetMoney(), 22.5f);
  EXPECT_EQ(MoneyText(), "$ 22");
  EXPECT_EQ(collected, 2);
}

TEST_F(SortFieldMoneyTest, InTheGamesFirstStageTheFirstItemMakesTheMoneyPulseAndNoLaterOne) {
  // The level from the set-up belongs to Stage2_1, so this stage needs its own items, required
  // count and time budget.
  Place("cup", kItem, 300, 100, "Stage1_1");
  Place("jug", kItem, 350, 100, "Stage1_1");
  Level("Stage1_1").requiredCount = 2;
  Level("Stage1_1").timeBudget = kBudget;
  StartLevel("Stage1_1");
  ClickObjectAt(300, 100);
  UntilIdle();
  EXPECT_GT(PulseOver(12), 1.05f);
  ClickObjectAt(350, 100);
  UntilIdle();
  EXPECT_FLOAT_EQ(PulseOver(12), 1.0f);
}

TEST_F(SortFieldMoneyTest, ElsewhereTheMoneyDoesNotPulse) {
  StartLevel();
  ClickObjectAt(300, 100);
  UntilIdle();
  EXPECT_FLOAT_EQ(PulseOver(12), 1.0f);
}

TEST_F(SortFieldMoneyTest, TheReminderComesAfter20000MsAnd20000MsAfterAFind) {
  StartLevel();
  // At 100 ms a frame the first reminder falls in frame 200. The click is handled in frame 211 and
  // starts the wait again, so the next one comes 200 frames later, in 411.
  Frames(210);
  ClickObjectAt(300, 100);
  Frames(220);
  EXPECT_EQ(reminders, (std::vector<long>{200, 411}));
}

TEST_F(SortFieldMoneyTest, CheatOneCreditsEveryItemLeftAtOnceAndSilently) {
  StartLevel();
  PendCheat(1);
  Frame();
  // Base prices only, as nothing is repaired: 5 + 10 + 15 + 20 + 5 + 10 = 65.
  EXPECT_FLOAT_EQ(field->GetMoney(), 65.0f);
  EXPECT_EQ(Names(field->GetFoundItems()),
            (std::vector<std::string>{"cup", "jug", "pot", "bowl", "vase", "clock"}));
  for (const CSortObjectHolder& item : field->GetFoundItems()) {
    EXPECT_TRUE(item->IsInSlot());
    EXPECT_EQ(item->GetFoundOrder(), 0);
  }
  EXPECT_FALSE(OnField("cup"));
  EXPECT_TRUE(OnField("glue"));
  EXPECT_TRUE(OnField("vase_sh")) << "shadows stay";
  EXPECT_TRUE(SoundsIn(frame).empty());
  EXPECT_TRUE(field->IsIdle()) << "no action";
  EXPECT_EQ(GetCheat()->TakePendingNumber(), -1) << "consumed";
}

TEST_F(SortFieldMoneyTest, CheatTwoAddsAHintAndNothingElse) {
  StartLevel();
  GetCurrentPlayer().GetNumVar(PNV_HINTS) = 2.0f;
  PendCheat(2);
  Frame();
  EXPECT_FLOAT_EQ(GetCurrentPlayer().GetNumVar(PNV_HINTS), 3.0f);
  EXPECT_FLOAT_EQ(field->GetMoney(), 0.0f);
  EXPECT_TRUE(field->GetFoundItems().empty());
  PendCheat(7);  // no meaning: consumed all the same
  Frame();
  EXPECT_FLOAT_EQ(GetCurrentPlayer().GetNumVar(PNV_HINTS), 3.0f);
  EXPECT_EQ(GetCheat()->TakePendingNumber(), -1);
}

// In play the rest detection runs twice a frame: with 100 ms frames and the
// mouse still from frame 1, the rest passes 1400 ms in frame 8.
TEST_F(SortFieldMoneyTest, InPlayTheTooltipOpensInTheEighthFrameOfRest) {
  StartLevel();
  mouse->Set(310.0f, 110.0f);
  std::vector<bool> shown;
  for (int i = 0; i < 8; ++i) {
    Frame();
    shown.push_back(field->GetToolTip()->IsShown());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, false, false, true}));
  EXPECT_EQ(TooltipText(), "cup");
  EXPECT_TRUE(field->GetToolTip()->GetAnimation()->IsVisible());
}

TEST_F(SortFieldMoneyTest, TheInertObjectAndAFieldThatIsNotIdleHideTheTooltip) {
  StartLevel();
  // The middle of the lamp, held for the eight frames that open the tooltip over an ordinary item.
  mouse->Set(660.0f, 410.0f);
  Frames(8);
  EXPECT_FALSE(field->GetToolTip()->IsShown()) << "the lamp";

  ClickObjectAt(300, 100);  // the cup is being collected
  mouse->Set(360.0f, 110.0f);
  Frames(8);
  // The jug's name proves that the rest was detected during the collection, so the hidden tooltip
  // below is due to the busy field and not to a rest that was too short.
  EXPECT_EQ(TooltipText(), "jug") << "placed and filled";
  EXPECT_FALSE(field->GetToolTip()->IsShown()) << "but hidden while not idle";
}

TEST_F(SortFieldMoneyTest, TheRequestToHideWaitsWhileTheMouseIsOverAFoundItem) {
  StartLevel();
  ClickObjectAt(300, 100);
  UntilIdle();
  mouse->Set(45.0f, 225.0f);  // the cup in its slot
  Frames(8);
  ASSERT_TRUE(field->GetToolTip()->IsShown());
  EXPECT_EQ(TooltipText(), "cup");
  // One pixel ends the rest but leaves the mouse on the cup, whose slot starts at (35, 215), so
  // the tooltip has to outlast the request to hide.
  mouse->Set(46.0f, 225.0f);  // the rest ends
  Frames(2);
  EXPECT_TRUE(field->GetToolTip()->IsShown());
  // Still inside the side panel but off the cup, where one frame is enough to hide the tooltip.
  mouse->Set(100.0f, 400.0f);
  Frame();
  EXPECT_FALSE(field->GetToolTip()->IsShown());
}

}  // namespace
