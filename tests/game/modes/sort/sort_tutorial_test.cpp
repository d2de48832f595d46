// The sort tutorial steps and the script the field runs in playing frames.
#include "game/modes/sort/sort_tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/sort/sort_game_field.h"
#include "tests/game/modes/sort/sort_field_fixture.h"

namespace {

using namespace sorttest;
using Keys = std::vector<std::string>;
using Point = TPoint<float>;

const Keys kWelcome = {"sort_welcome_1", "sort_welcome_2", "sort_welcome_3"};

// Starts from the small level with tutorials on. The early return matters because SetUp goes on
// after a fatal failure in the base fixture, and the level would then be placed on a half-built
// one.
class SortTutorialTest : public SortFieldTest {
 protected:
  void SetUp() override {
    SortFieldTest::SetUp();
    if (HasFatalFailure()) return;
    PlaceSmallLevel();
    SetTutorials(true);
  }
  // The welcomes would otherwise be queued in the first frame and mix with the step under test.
  void MarkWelcomeShown() {
    for (const std::string& key : kWelcome) MarkShown(key);
  }
  // What the tutorial screen does when the player moves on: every waiting
  // message is recorded as shown and leaves the queue.
  void ShowQueued() {
    // Keys are marked before the queue is cleared, because the loop reads them from the waiting
    // messages.
    for (const CTutorialMessage& message : g_TutorialQueue) MarkShown(message.key);
    g_TutorialQueue.clear();
  }
};

TEST_F(SortTutorialTest, WithTutorialsOffTheScriptQueuesNothing) {
  SetTutorials(false);
  GetCurrentPlayer().GetStageRecord(kStage).value4 = 20.0f;
  StartLevel();
  ClickObjectAt(500, 300);  // a helper before its item
  Frames(20);
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_TRUE(TutorialStub::openings.empty());
  // The field raises the signal whether tutorials are on or not; the script is what consumes it.
  EXPECT_TRUE(field->HasEarlyHelperSignal()) << "nothing took it";
}

TEST_F(SortTutorialTest, TheFirstFrameQueuesTheThreeWelcomesAndOpensTheScreenOnce) {
  StartLevel();
  Frame();
  EXPECT_EQ(QueuedKeys(), kWelcome);
  // Only the third welcome carries an arrow and a point. It is also the one that opens the screen,
  // so three queued messages give a single opening.
  ASSERT_EQ(g_TutorialQueue[2].points.size(), 1u);
  EXPECT_EQ(g_TutorialQueue[2].arrow, "Tutorial.arrow");
  EXPECT_EQ(g_TutorialQueue[2].points[0], Point(50, 65)) << "the centre of _arrow_theme";
  EXPECT_TRUE(g_TutorialQueue[0].points.empty());
  ASSERT_EQ(TutorialStub::openings.size(), 1u);
  EXPECT_EQ(TutorialStub::openings[0].layout, "Tutorial.tutorial_sort");
  EXPECT_EQ(TutorialStub::openings[0].scene, scene.Get());
  EXPECT_EQ(SortScreenStub::closedCalls, 1);
}

// Without an opening step the first two wait in the queue; a copy that
// waits counts as shown, so no frame adds another.
TEST_F(SortTutorialTest, TheFirstTwoWelcomesWaitOnceEachWithoutAnOpeningStep) {
  // With the opening step already shown, the two that are left only queue.
  MarkShown("sort_welcome_3");
  StartLevel();
  Frames(30);
  EXPECT_EQ(QueuedKeys(), (Keys{"sort_welcome_1", "sort_welcome_2"}));
  EXPECT_TRUE(TutorialStub::openings.empty());
}

TEST_F(SortTutorialTest, AnEarlyHelperOpensItsStepEveryTime) {
  MarkWelcomeShown();
  StartLevel();
  // ShowQueued marks the step as shown after the first round, yet the second click opens it again.
  // This step does not depend on the shown mark, unlike the welcomes.
  for (int i = 0; i < 2; ++i) {
    ClickObjectAt(500, 300);
    Frame();
    ShowQueued();
  }
  EXPECT_EQ(TutorialStub::openings.size(), 2u);
  EXPECT_EQ(SortScreenStub::closedCalls, 2);
  EXPECT_FALSE(field->HasEarlyHelperSignal());
}

TEST_F(SortTutorialTest, TheThirdHintOfALevelShowsItsStepAndNoOtherHintDoes) {
  MarkWelcomeShown();
  StartLevel();
  // Five hints are enough for the four presses below, so none of them fails for want of a hint.
  GetCurrentPlayer().GetNumVar(PNV_HINTS) = 5.0f;
  std::vector<size_t> queued;
  for (int hint = 1; hint <= 4; ++hint) {
    PressHint();
    UntilIdle();
    queued.push_back(g_TutorialQueue.size());
  }
  EXPECT_EQ(queued, (std::vector<size_t>{0, 0, 1, 1}));
  EXPECT_EQ(QueuedKeys(), (Keys{"sort_welcome_6"}));
  EXPECT_EQ(TutorialStub::openings.size(), 1u);
}

// 125 ms frames: the chapter's time used is exact, 9 s before frame 73.
TEST_F(SortTutorialTest, AfterAFindOnlyTheChapterTimeStepAt9SecondsComes) {
  MarkWelcomeShown();
  StartLevel();
  Click(310, 110);
  // At 125 ms a frame, 72 frames make 9000 ms, so frame 73 is the first to start with 9 s used.
  // This frame and the 130 in the loop make 16.375 s, which also passes the 14 s at which the
  // fourth step would come.
  Frame(125.0f);
  long fifth = 0;
  for (int i = 0; i < 130; ++i) {
    Frame(125.0f);
    if (!fifth && !g_TutorialQueue.empty()) fifth = frame;
  }
  EXPECT_EQ(QueuedKeys(), (Keys{"sort_welcome_5"})) << "no fourth after 14 s: a cup was found";
  EXPECT_EQ(fifth, 73);
}

TEST_F(SortTutorialTest, WithNothingFoundTheFourthComesAt14Seconds) {
  MarkWelcomeShown();
  MarkShown("sort_welcome_5");
  StartLevel();
  long fourth = 0;
  for (int i = 0; i < 130 && !fourth; ++i) {
    Frame(125.0f);
    if (!g_TutorialQueue.empty()) fourth = frame;
  }
  EXPECT_EQ(QueuedKeys(), (Keys{"sort_welcome_4"}));
  // 14 s is 112 frames of 125 ms, so the step comes in the frame after them.
  EXPECT_EQ(fourth, 113);
}

// The 20 s already used exceed both the 9 s and the 14 s limit, and nothing has been found. Both
// steps come in the first frame, the fifth ahead of the fourth, with one opening for the two.
TEST_F(SortTutorialTest, AStageEnteredWith20SecondsUsedShowsTheFifthAndFourthAtOnce) {
  MarkWelcomeShown();
  Place("cup", kItem, 300, 100, "Stage2_2");
  GetCurrentPlayer().GetStageRecord(kStage).value4 = 20.0f;
  StartLevel("Stage2_2");
  Frame();
  EXPECT_EQ(QueuedKeys(), (Keys{"sort_welcome_5", "sort_welcome_4"}));
  EXPECT_EQ(TutorialStub::openings.size(), 1u);
}

TEST_F(SortTutorialTest, AnItemARepairRaisesPointsAtItselfAndAtTheHelperList) {
  MarkWelcomeShown();
  StartLevel();
  ClickObjectAt(300, 100);  // plain: no step
  UntilIdle();
  Frame();
  EXPECT_TRUE(g_TutorialQueue.empty());
  // This object needs a repair before it counts as found, which is what raises the signal. The
  // first point of the step is the item in its slot, the second the helper list.
  ClickObjectAt(300, 200);
  UntilIdle();  // the step follows in the frame of the arrival
  EXPECT_EQ(field->GetComplexItemPoint(), TPoint<int>(80, 215)) << "the vase in its slot";
  ASSERT_EQ(QueuedKeys(), (Keys{"sort_complex"}));
  EXPECT_EQ(g_TutorialQueue[0].points, (std::vector<Point>{Point(80, 215), Point(120, 420)}));
  EXPECT_EQ(TutorialStub::openings.size(), 1u);
  EXPECT_FALSE(field->HasComplexItemSignal());

  MarkShown("sort_complex");
  // Another repaired item, now with the step marked as shown: the signal must not stay raised.
  ClickObjectAt(350, 200);
  UntilIdle();
  EXPECT_FALSE(field->HasComplexItemSignal()) << "once per player";
}

TEST_F(SortTutorialTest, AStepWithAnArrowPointsAtItsPointInWholePixels) {
  StartLevel();
  const THolder<CSortWithArrowTutorialHelper> step(
      new CSortWithArrowTutorialHelper(field.Get(), "sort_test"));
  // The fractions are cut toward zero: 10.7 becomes 10 and -3.9 becomes -3, where rounding down
  // would give -4.
  step->SetArrowPoint(Point(10.7f, -3.9f));
  step->Show(false);
  ASSERT_EQ(g_TutorialQueue.size(), 1u);
  EXPECT_EQ(g_TutorialQueue[0].points, (std::vector<Point>{Point(10, -3)}));
  EXPECT_TRUE(TutorialStub::openings.empty());
  const THolder<CSortTutorialHelper> plain(
      new CSortWithoutArrowTutorialHelper(field.Get(), "sort_plain"));
  // The argument of Show decides whether the screen opens. The false above only queued the
  // message, while true also opens the screen and makes the one closing call.
  plain->Show(true);
  EXPECT_TRUE(g_TutorialQueue.back().points.empty());
  EXPECT_EQ(TutorialStub::openings.size(), 1u);
  EXPECT_EQ(SortScreenStub::closedCalls, 1);
}

}  // namespace
