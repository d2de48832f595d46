// The sort field's clicks, wrong clicks and their time penalty.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/modes/sort/sort_game_field.h"
#include "tests/game/modes/sort/sort_field_fixture.h"

namespace {

using namespace sorttest;
using SoundList = std::vector<std::string>;

class SortFieldClickTest : public SortFieldTest {
 protected:
  void SetUp() override {
    SortFieldTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this stops the level
    // from being placed on a half-built fixture.
    if (HasFatalFailure()) return;
    PlaceSmallLevel();
  }
};

struct ClickCase {
  const char* what;
  int x;
  int y;
  SoundList sounds;  // started in the frame of the click
  int wrong;         // wrong-click events
  bool accepted;     // a collect began
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class SortFieldClickCase : public SortFieldClickTest,
                           public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SortFieldClickCase, OneClickOnAFreshLevel) {
  const ClickCase& c = GetParam();
  StartLevel();
  // A frame without an explicit length takes 100 ms, hence the 0.1 s expected below.
  const float before = field->GetLevelTime();
  Click(c.x, c.y);
  Frame();
  EXPECT_EQ(SoundsIn(frame), c.sounds);
  EXPECT_EQ(wrongClicks, c.wrong);
  EXPECT_EQ(field->GetLastAction().Get() != nullptr, c.accepted);
  // Reading also clears the key, so false means that the field has already taken the click.
  EXPECT_FALSE(keyset->ReadAndClear(GK_LBUTTON)) << "the click was consumed or never pending";
  EXPECT_FLOAT_EQ(field->GetLevelTime(), before - 0.1f) << "the clock runs";
}

// The inert object swallows its click: no sound and no wrong-click event, yet the key is consumed.
// An empty spot inside the field does count as wrong, and x = 200 still belongs to the field.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SortFieldClickCase,
    ::testing::Values(
        ClickCase{"an item", 310, 110, {"19 Item Found"}, 0, true},
        ClickCase{"a helper before its item", 510, 310, {"31 Wrong click"}, 1, false},
        ClickCase{"scenery", 610, 410, {"31 Wrong click"}, 1, false},
        ClickCase{"a shadow", 310, 240, {"31 Wrong click"}, 1, false},
        ClickCase{"the inert object", 660, 410, {}, 0, false},
        ClickCase{"nothing inside the field", 700, 550, {"31 Wrong click"}, 1, false},
        ClickCase{"the field's left edge, included", 200, 550, {"31 Wrong click"}, 1, false}));

TEST_F(SortFieldClickTest, AClickOutsideTheFieldIsNeitherAFindNorWrongAndStaysPending) {
  StartLevel();
  const float before = field->GetLevelTime();
  // One pixel left of the field's edge at 200. The field must leave such a click pending so that
  // other readers of the key can still get it.
  Click(199, 100);
  Frame();
  EXPECT_TRUE(SoundsIn(frame).empty());
  EXPECT_EQ(wrongClicks, 0);
  EXPECT_FLOAT_EQ(field->GetLevelTime(), before - 0.1f);
  EXPECT_TRUE(keyset->ReadAndClear(GK_LBUTTON));
}

TEST_F(SortFieldClickTest, AHelperBeforeItsItemRaisesTheEarlyHelperSignal) {
  StartLevel();
  ClickObjectAt(500, 300);
  EXPECT_TRUE(field->HasEarlyHelperSignal());
  EXPECT_TRUE(OnField("glue")) << "not taken";
  EXPECT_EQ(CountSound("17 Helper Found"), 0u);
}

TEST_F(SortFieldClickTest, ItemsGetTheirFoundOrderAndAFindResetsTheWrongClickCount) {
  StartLevel();
  ClickObjectAt(700, 550);  // a wrong click
  EXPECT_FLOAT_EQ(field->GetWrongClickCount(), 1.0f);
  const CSortObjectHolder cup = OnField("cup");
  const CSortObjectHolder jug = OnField("jug");
  ClickObjectAt(300, 100);
  EXPECT_FLOAT_EQ(field->GetWrongClickCount(), 0.0f);
  EXPECT_FLOAT_EQ(field->GetWrongClickTimer(), 0.0f);
  // The order number is given at the click and not on arrival in the panel, so a second find
  // during the first one's animation gets 2. The wrong click used frame 1, which puts the finds in
  // frames 2 and 3.
  ClickObjectAt(350, 100);  // while the cup still swells
  EXPECT_EQ(cup->GetFoundOrder(), 1);
  EXPECT_EQ(jug->GetFoundOrder(), 2);
  EXPECT_EQ(FramesOf("19 Item Found"), (std::vector<long>{2, 3}));
}

TEST_F(SortFieldClickTest, AnItemBeyondTheRequiredCountIsFoundAndThenWrong) {
  Level().requiredCount = 1;
  StartLevel();
  ClickObjectAt(300, 100);
  UntilIdle();
  ASSERT_EQ(field->GetFoundItems().size(), 1u);
  // The single required item is already in the panel. The surplus item still plays the find sound,
  // but then counts as a wrong click and stays on the field.
  ClickObjectAt(350, 100);
  EXPECT_EQ(SoundsIn(frame), (SoundList{"19 Item Found", "31 Wrong click"}));
  EXPECT_EQ(wrongClicks, 1);
  EXPECT_TRUE(OnField("jug"));
}

TEST_F(SortFieldClickTest, OfTwoOverlappingObjectsTheOneOnTopTakesTheClick) {
  // The last argument decides who is on top: 30 covers 20, whatever the order of placing.
  Place("plate", kItem, 700, 100, kStage, 30);
  Place("spoon", kItem, 705, 105, kStage, 20);  // later in the level, lower in the picture
  StartLevel();
  ClickObjectAt(705, 105);
  EXPECT_TRUE(OnField("plate")->IsBeingCollected());
  EXPECT_FALSE(OnField("spoon")->IsBeingCollected());
  EXPECT_EQ(CSortGameField::FindObjectAt(field->GetFieldObjects(), 715, 115), OnField("plate"));
}

TEST_F(SortFieldClickTest, FiveWrongClicksWithin3000MsCost30Seconds) {
  StartLevel();
  const float before = field->GetLevelTime();
  for (int i = 0; i < 4; ++i) ClickObjectAt(700, 550);
  EXPECT_EQ(CountSound("28 Time Lost"), 0u);
  ClickObjectAt(700, 550);
  EXPECT_EQ(SoundsIn(frame), (SoundList{"31 Wrong click", "28 Time Lost"}));
  // Five clicks take a frame of 0.1 s each, so 0.5 s of normal running time is lost besides the 30
  // s penalty. The count then returns to 0, and the next penalty needs five new clicks.
  EXPECT_NEAR(field->GetLevelTime(), before - 30.0f - 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(field->GetWrongClickCount(), 0.0f);
  EXPECT_EQ(wrongClicks, 5);
}

TEST_F(SortFieldClickTest, AWrongClickAfter3000MsRestartsTheCountSoFourMoreCostNothing) {
  StartLevel();
  ClickObjectAt(700, 550);
  Frames(30);  // the timer passes 3000 ms
  // The late click resets the count to 0 instead of starting a new series at 1. Four more clicks
  // therefore reach only 4, and it takes a fifth to cost time.
  ClickObjectAt(700, 550);
  EXPECT_FLOAT_EQ(field->GetWrongClickCount(), 0.0f) << "the late click counts itself out";
  for (int i = 0; i < 4; ++i) ClickObjectAt(700, 550);
  EXPECT_EQ(CountSound("28 Time Lost"), 0u);
  ClickObjectAt(700, 550);
  EXPECT_EQ(CountSound("28 Time Lost"), 1u);
}

TEST_F(SortFieldClickTest, ThePenaltyOpensTheTimeTutorialOnceEvenWithTutorialsOff) {
  StartLevel();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5; ++i) ClickObjectAt(700, 550);
    // With the key recorded after the first round, the second penalty still costs time but neither
    // queues nor opens the message again.
    MarkShown("sort_time");  // as the tutorial screen records it
  }
  EXPECT_EQ(CountSound("28 Time Lost"), 2u);
  EXPECT_EQ(QueuedKeys(), (std::vector<std::string>{"sort_time"}));
  ASSERT_EQ(TutorialStub::openings.size(), 1u);
  EXPECT_EQ(TutorialStub::openings[0].layout, "Tutorial.tutorial_sort");
  EXPECT_EQ(TutorialStub::openings[0].scene, scene.Get());
  EXPECT_EQ(SortScreenStub::closedCalls, 1);
}

}  // namespace
