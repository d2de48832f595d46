// The sort field's clock and the ends of a level: the box, the clock running
// out with the chapter's results deciding, and the box button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/game_random.h"
#include "game/modes/sort/sort_game_field.h"
#include "tests/game/modes/sort/sort_field_fixture.h"

namespace {

using namespace sorttest;

// Exact in binary: the clock steps by 0.125 s without rounding.
constexpr float kExactStep = 125.0f;

// Places small levels whose end can be reached in a few frames, and scripts the random numbers so
// that the flights into the box take a known time.
class SortFieldEndTest : public SortFieldTest {
 protected:
  // Two plain items (cup 5, jug 10) or a plain and a repairable one.
  void TwoItems(bool withRepairable = false) {
    Place("cup", kItem, 300, 100);
    if (withRepairable) {
      Place("vase", kItem, 300, 200);
      Place("glue", kHelper, 500, 300);
    } else {
      Place("jug", kItem, 350, 100);
    }
    Level().requiredCount = 2;
    Level().helperCount = withRepairable ? 1 : 0;
  }
  // Clicks the coordinates used by TwoItems, so both must be called with the same flag. The glue
  // is not clicked, which leaves the vase unrepaired.
  void FindBoth(bool withRepairable = false) {
    ClickObjectAt(300, 100);
    ClickObjectAt(withRepairable ? 300 : 350, withRepairable ? 200 : 100);
  }
  // Frames until the field is won or lost (at most `limit`).
  void UntilOver(int limit = 200) {
    // The limit keeps a level that does not end from hanging the test; callers check the outcome
    // themselves afterwards.
    for (int i = 0; i < limit && !field->IsWon() && !field->IsLost(); ++i) Frame();
  }

  CScriptedGameRandom random;  // box delays and flights of 0 and 800 ms
};

TEST_F(SortFieldEndTest, TheTickStartsWithTheFirstChangeAt30SecondsOrLessNeverAtTheStart) {
  TwoItems();
  Level().timeBudget = 25.5f;
  StartLevel();
  EXPECT_EQ(field->GetClockText(), u"00:25");
  // 25.5 - 4 * 0.125 = 25.0, and the text drops fractions, so it still reads 00:25. The fifth step
  // gives 24.875 and 00:24, the first change of text, and that change starts the tick.
  Frames(4, kExactStep);  // 25.0 s: the text is the same
  EXPECT_TRUE(FramesOf("29 Time Tick").empty());
  Frame(kExactStep);  // 24.875 s
  EXPECT_EQ(FramesOf("29 Time Tick"), (std::vector<long>{5}));
  EXPECT_EQ(ClockText(), "00:24");
  EXPECT_TRUE(field->IsTimeTickPlaying());
}

TEST_F(SortFieldEndTest, TheTickWaitsForAChangeToThirtySeconds) {
  TwoItems();
  Level().timeBudget = 32.0f;
  StartLevel();
  Frames(8, kExactStep);  // 31.0 s
  EXPECT_TRUE(FramesOf("29 Time Tick").empty());
  // The clock goes from 31.0 to 30.875 and its text from 00:31 to 00:30. The tick follows the
  // whole seconds shown, so it starts although slightly more than 30 s remain.
  Frame(kExactStep);
  EXPECT_EQ(FramesOf("29 Time Tick"), (std::vector<long>{9}));
}

struct StopCase {
  const char* what;
  int howToEnd;  // 0 StopTimeTick, 1 the box button (a win), 2 the clock (a loss)
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class SortFieldTickStop : public SortFieldEndTest,
                          public ::testing::WithParamInterface<StopCase> {};

TEST_P(SortFieldTickStop, TheTickStops) {
  TwoItems();
  Level().timeBudget = 5.0f;
  StartLevel();
  // One frame takes the clock from 5.0 to 4.9 s, which changes the text and starts the tick that
  // each case then has to stop.
  Frame();
  ASSERT_TRUE(field->IsTimeTickPlaying());
  ASSERT_EQ(sound->GetInstanceCount("29 Time Tick"), 1);
  switch (GetParam().howToEnd) {
    case 0: field->StopTimeTick(); break;
    case 1:
      field->TryFinishLevel();
      EXPECT_TRUE(field->IsWon());
      break;
    // 5 s at 0.1 s a frame needs about 50 frames, well inside the default limit of 200.
    default: UntilOver(); EXPECT_TRUE(field->IsLost());
  }
  EXPECT_FALSE(field->IsTimeTickPlaying());
  EXPECT_EQ(sound->GetInstanceCount("29 Time Tick"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, SortFieldTickStop,
                         ::testing::Values(StopCase{"StopTimeTick", 0}, StopCase{"a win", 1},
                                           StopCase{"a loss", 2}));

TEST_F(SortFieldEndTest, TheRequiredItemsAtTheGoalGoIntoTheBoxThenTheLevelIsWon) {
  TwoItems();
  // One pair for each of the two items: a delay of 0 and a flight of 800 ms.
  random.Add({0, 800, 0, 800});
  StartLevel();
  FindBoth();
  long hintFrame = 0;
  long boxFrame = 0;
  long hiddenFrame = 0;
  for (int i = 0; i < 60 && !field->IsWon(); ++i) {
    Frame();
    // Each of these variables keeps the first frame in which its event was seen, with 0 meaning
    // not yet; the order of the events is compared after the loop.
    if (!hintFrame && CountSound("18 Hint")) hintFrame = frame;
    if (!boxFrame && field->GetBox()) boxFrame = frame;
    // The holder is empty until the cup has reached the panel, so it is tested before use.
    const CSortObjectHolder cup = Found("cup");
    if (!hiddenFrame && cup && !cup->GetAnimation()->IsVisible()) hiddenFrame = frame;
    // While the box is up the field must not report idle, or a caller waiting for rest would go on
    // in the middle of the ending.
    if (field->IsBoxShown()) {
      EXPECT_FALSE(field->IsIdle());
    }
  }
  ASSERT_TRUE(field->IsWon());
  EXPECT_TRUE(field->MayLeave());
  EXPECT_EQ(CountSound("18 Hint"), 1u);
  EXPECT_EQ(boxFrame, hintFrame + 1) << "the box comes in the next frame";
  EXPECT_GT(hiddenFrame, boxFrame);
  EXPECT_EQ(FramesOf("30 Win").size(), 1u);
  EXPECT_GT(FramesOf("30 Win").front(), hiddenFrame);
  playtest::ExpectNear(Found("jug")->GetAnimation()->GetPosition(), TPoint<float>(400, 350));
  EXPECT_FALSE(field->GetBox()) << "destroyed once its hide has played";
  EXPECT_TRUE(field->IsIdle());
  EXPECT_EQ(GetCurrentPlayer().GetStageRecord(kStage).value3, 2);
}

TEST_F(SortFieldEndTest, TheRequiredItemsBelowTheGoalLetPlayGoOn) {
  TwoItems(true);
  StartLevel();
  FindBoth(true);
  Frames(30);
  EXPECT_EQ(field->GetFoundItems().size(), 2u);
  // The unrepaired vase adds 5 to the cup's 5, while the goal counts its repaired value: 5 + 20 =
  // 25. Having enough items is therefore not enough to open the box.
  EXPECT_FLOAT_EQ(field->GetMoney(), 10.0f);
  EXPECT_FLOAT_EQ(field->GetMoneyGoal(), 25.0f);
  EXPECT_EQ(CountSound("18 Hint"), 0u);
  EXPECT_FALSE(field->IsBoxShown());
  EXPECT_TRUE(field->IsPlaying());
}

struct ClockCase {
  const char* what;
  bool bothFound;       // else only the cup
  int otherStageFound;  // of Stage2_2 (required 1); -1: the chapter is this stage alone
  bool won;
  bool throughTheBox;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.what; }

class SortFieldClockOut : public SortFieldEndTest,
                          public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SortFieldClockOut, TheChapterDecides) {
  const ClockCase& c = GetParam();
  TwoItems(true);  // the goal stays out of reach
  Level().timeBudget = 3.0f;
  if (c.otherStageFound >= 0) {
    // Makes the chapter count Stage2_2 along with this stage, so its required and found numbers
    // enter the decision.
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
    Level("Stage2_2").requiredCount = 1;
    GetCurrentPlayer().GetStageRecord("Stage2_2").value3 = c.otherStageFound;
  }
  random.Add({0, 800, 0, 800});
  StartLevel();
  ClickObjectAt(300, 100);
  if (c.bothFound) ClickObjectAt(300, 200);
  bool boxSeen = false;
  // The 3 s budget runs out after about 30 frames; the other 50 leave time for the box to play.
  for (int i = 0; i < 80 && !field->IsWon() && !field->IsLost(); ++i) {
    Frame();
    boxSeen = boxSeen || field->IsBoxShown();
  }
  EXPECT_EQ(field->IsWon(), c.won);
  EXPECT_EQ(field->IsLost(), !c.won);
  EXPECT_EQ(boxSeen, c.throughTheBox);
  EXPECT_EQ(field->MayLeave(), c.won);
  EXPECT_EQ(CountSound("21 Lost"), c.won ? 0u : 1u);
  EXPECT_EQ(CountSound("30 Win"), c.won ? 1u : 0u);
  EXPECT_FLOAT_EQ(field->GetLevelTime(), 0.0f);
  EXPECT_EQ(ClockText(), "00:00");
  EXPECT_FLOAT_EQ(GetCurrentPlayer().GetStageRecord(kStage).value4, 3.0f) << "the budget is used";
}

// In the second row the cup and the other stage's 3 make 4 found against 2 + 1 = 3 required, so
// the level is won without the box. In the third, 1 of 2 is short and there is no other stage to
// make up for it.
INSTANTIATE_TEST_SUITE_P(
    Clock, SortFieldClockOut,
    ::testing::Values(ClockCase{"the required count found: the box", true, -1, true, true},
                      ClockCase{"the chapter has found enough: a win at once", false, 3, true,
                                false},
                      ClockCase{"the chapter is short: lost", false, -1, false, false}));

// The last item reaches the panel in the frame in which the clock ends,
// while the chapter's totals are short: the box requested by the first
// check wins, and "18 Hint" plays once.
TEST_F(SortFieldEndTest, TheLastItemArrivingAsTheClockEndsWinsThroughTheBox) {
  TwoItems();
  GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = 2.0f;
  // The other stage has found nothing, so the chapter stays short even with both items here. Only
  // the box can save this level.
  Level("Stage2_2").requiredCount = 5;
  // A first run finds the frame of the arrival.
  StartLevel();
  // Clicks and frames are separate here because every frame must last exactly 125 ms; a default
  // frame of 100 ms would spoil the count.
  Click(310, 110);
  Frame(kExactStep);
  Click(360, 110);
  Frame(kExactStep);
  // Starts at 2 for the two frames that carried the clicks.
  int arrival = 2;
  while (field->GetFoundItems().size() < 2 && arrival < 100) {
    Frame(kExactStep);
    ++arrival;
  }
  ASSERT_LT(arrival, 100);

  // The first run has already asked for its box, so the hint sound is compared with this count and
  // not with zero.
  const size_t hintsBefore = CountSound("18 Hint");  // that level's box
  // Gives the second run just the time to the arrival: 20 frames, for example, would make 2.5 s.
  // As the steps are exact in binary, the clock reaches 0 in that very frame and not one later.
  Level().timeBudget = static_cast<float>(arrival) * kExactStep / 1000.0f;
  random.Add({0, 800, 0, 800});
  StartLevel();
  Click(310, 110);
  Frame(kExactStep);
  Click(360, 110);
  Frame(kExactStep);
  // The frame counter runs on across levels, so the start is taken as the frame before this run's
  // two clicks.
  const long start = frame - 2;
  while (frame - start < arrival) Frame(kExactStep);
  EXPECT_EQ(field->GetFoundItems().size(), 2u);
  EXPECT_FLOAT_EQ(field->GetLevelTime(), 0.0f);
  EXPECT_FALSE(field->IsLost());
  UntilOver();
  EXPECT_TRUE(field->IsWon());
  EXPECT_FALSE(field->IsLost());
  EXPECT_EQ(CountSound("18 Hint"), hintsBefore + 1);
  EXPECT_EQ(CountSound("21 Lost"), 0u);
}

TEST_F(SortFieldEndTest, TheBoxButtonWithFewerItemsWinsAtOnceAndShowsTheExitStepOncePerPlayer) {
  TwoItems();
  SetTutorials(true);
  // With the welcome steps recorded as shown, the queue is empty at the win and the exit step can
  // open at once.
  for (const char* shown : {"sort_welcome_1", "sort_welcome_2", "sort_welcome_3"}) {
    MarkShown(shown);
  }
  StartLevel();
  ClickObjectAt(300, 100);
  UntilIdle();
  PressBox();
  Frame();
  EXPECT_TRUE(field->IsWon());
  EXPECT_TRUE(field->MayLeave());
  EXPECT_FALSE(field->GetBox());
  EXPECT_EQ(QueuedKeys(), (std::vector<std::string>{"sort_exit"}));
  EXPECT_EQ(TutorialStub::openings.size(), 1u) << "nothing else was waiting";

  MarkShown("sort_exit");
  // Empties the queue left by the first win, so that a new entry would be noticed. The list of
  // openings is kept, which is why it must still hold exactly one.
  g_TutorialQueue.clear();
  StartLevel();
  PressBox();
  Frame();
  EXPECT_TRUE(field->IsWon());
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_EQ(TutorialStub::openings.size(), 1u);
}

TEST_F(SortFieldEndTest, TheExitStepWaitsInTheQueueWhenAnotherMessageIsWaiting) {
  TwoItems();
  SetTutorials(true);
  // Two welcome steps remain unseen and fill the queue, so the exit step may only join at the back
  // and must not open over them.
  MarkShown("sort_welcome_3");  // the first two are queued and wait
  StartLevel();
  Frame();
  ASSERT_EQ(g_TutorialQueue.size(), 2u);
  PressBox();
  Frame();
  EXPECT_TRUE(field->IsWon());
  EXPECT_EQ(g_TutorialQueue.back().key, "sort_exit");
  EXPECT_TRUE(TutorialStub::openings.empty());
}

// The data asks for more items than the level has: the panel makes slots for
// the items there are, and the end checks still want the full count.
TEST_F(SortFieldEndTest, ARequiredCountAboveTheLevelsItemsMakesSlotsForTheItemsOnly) {
  TwoItems();
  Place("pot", kItem, 400, 100);
  Level().requiredCount = 1000000;
  StartLevel();
  EXPECT_EQ(field->GetSlotCount(), 3);
  EXPECT_EQ(panel->GetItemList()->GetUnknownSigns().size(), 3u);
  EXPECT_EQ(panel->GetRequiredCount(), 3);
  EXPECT_EQ(field->GetRequiredCount(), 1000000);
  PendCheat(1);
  Frames(2);
  ASSERT_EQ(field->GetFoundItems().size(), 3u);
  // With the money goal met, the count is the one condition that can still hold the box back, so
  // the missing hint sound below proves that it is checked against the full number.
  ASSERT_GE(field->GetMoney(), field->GetMoneyGoal());
  EXPECT_EQ(CountSound("18 Hint"), 0u) << "no box for three of a million";
  EXPECT_FALSE(field->IsWon());
}

class SortFieldNoBoxTest : public SortFieldEndTest {
 protected:
  // Set in the constructor because gtest runs it before SetUp, so the flag is in place when the
  // base fixture prepares the level.
  SortFieldNoBoxTest() { defineBox = false; }
};

TEST_F(SortFieldNoBoxTest, WithoutTheBoxAnimationTheItemsStillFlyAndTheLevelIsWon) {
  TwoItems();
  random.Add({0, 800, 0, 800});
  StartLevel();
  FindBoth();
  // Without an animation there is nothing whose end could be awaited, so the win must come from
  // the flights alone, within 60 frames.
  UntilOver(60);
  EXPECT_TRUE(field->IsWon());
  EXPECT_TRUE(field->MayLeave());
  EXPECT_FALSE(Found("cup")->GetAnimation()->IsVisible()) << "in the box";
  EXPECT_TRUE(field->IsIdle());
}

}  // namespace
