// The decoration screen's goal side: which goal button the first idle
// update shows, the animated switch when the fifth star is reached or lost,
// the cards "goal" opens with the goal's texts, and the buttons' enabling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/screens/decor_screen.h"
#include "tests/game/screens/decor_screen_fixture.h"

namespace {

using namespace screenstest;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class DecorGoalButtonsTest : public DecorScreenTest {
 protected:
  void SetUp() override {
    DecorScreenTest::SetUp();
    Player().shownTutorials = {CDecorScreen::kWelcomeTutorial};
  }
  // Opened on a room entered before, idle and with its goal buttons set.
  void OpenIdle() {
    OpenEntered();
    Frames(kDecorFirstIdle + 1);
  }
  void Goal() { Decor()->ExitWithCommand("goal", ZQ::HGENS::KC_FLOW_EXIT); }
};

TEST_F(DecorGoalButtonsTest, GoalOpensTheCardOfThePercentageWithItsTextsHandedOver) {
  const struct {
    std::vector<int32_t> fiveStarFlags;  // the chapter's room complete, or not
    const char* card;
    const char* complete;
  } cases[] = {{{1}, "DecorCompleteScreen", "1"}, {{}, "DecorGoalScreen", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    Player().chapterFiveStarFlags = c.fiveStarFlags;
    OpenIdle();
    Goal();
    EXPECT_EQ(TopName(), c.card);
    EXPECT_EQ(properties->GetString(CDecorGoalScreen::kCompleteProperty), NarrowToWide(c.complete));
    EXPECT_EQ(properties->GetString(CDecorGoalScreen::kRoomNameProperty), u"The attic");
    EXPECT_EQ(properties->GetString(CDecorGoalScreen::kGoalTextProperty), u"")
        << "set before the card, which consumed it";
    const IAnimationPtr card = HGENS::FindHostedAnimation(Screen(c.card)->GetAnimation(), "_card");
    EXPECT_EQ(TextOf(card, "_text_goal"), "A sofa and a table");
    EXPECT_EQ(TextOf(card, "_text_room2"), "The attic");
    for (const char* button : {"done", "menu", "goal", "goal_ok"}) {
      EXPECT_FALSE(Enabled(button)) << button;
    }
    Manager().DestroyAllScreens();
  }
}

TEST_F(DecorGoalButtonsTest, WithoutAGoalCardGoalOpensNothing) {
  CLevelRecord level = Room(kDecorStage);
  level.stringGroups.clear();
  LoadRoom(level);
  OpenIdle();
  ASSERT_FALSE(Field().GetGoalCard());
  EXPECT_TRUE(Shown("goal")) << "0 stars without a card";
  ClearLogs();
  Goal();
  Frames(1);
  EXPECT_THAT(Stubs(), IsEmpty());
  EXPECT_EQ(engine.logText().find("Create screen \"DecorGoalScreen\""), std::string::npos);
}

TEST_F(DecorGoalButtonsTest, TheFifthStarFliesTheCoinThenSwitchesToGoalOk) {
  OpenIdle();
  EXPECT_TRUE(Shown("goal"));
  EXPECT_FALSE(Shown("goal_ok"));
  InvokeValueDelegates(Field().GetFiveStarsEvent(), true);
  EXPECT_TRUE(Decor()->GetLastAction()) << "on the screen's own worker";
  Frames(2);
  EXPECT_EQ(CountSound(CDecorScreen::kGoalSound), 1u);
  // While the coin flies to the goal button the old button stays.
  EXPECT_TRUE(Shown("goal"));
  EXPECT_TRUE(Enabled("goal"));
  EXPECT_FALSE(Shown("goal_ok"));
  // 400 ms to the goal button: switched on arrival.
  Frames(3);
  EXPECT_TRUE(Shown("goal_ok"));
  EXPECT_TRUE(Enabled("goal_ok"));
  EXPECT_FALSE(Shown("goal"));
  EXPECT_FALSE(Enabled("goal"));
  EXPECT_TRUE(Decor()->GetLastAction()) << "the coin flies on for 800 ms";
  Frames(8);
  EXPECT_FALSE(Decor()->GetLastAction());

  // The fifth star lost: no sound, "goal" back after the first flight.
  InvokeValueDelegates(Field().GetFiveStarsEvent(), false);
  Frames(5);
  EXPECT_EQ(CountSound(CDecorScreen::kGoalSound), 1u);
  EXPECT_TRUE(Shown("goal"));
  EXPECT_TRUE(Enabled("goal"));
  EXPECT_FALSE(Shown("goal_ok"));
  EXPECT_FALSE(Decor()->GetLastAction()) << "no flight on";
}

TEST_F(DecorGoalButtonsTest, ARoomEnteredWithFiveStarsShowsGoalOkAtOnce) {
  Player().chapterFiveStarFlags = {1};
  OpenEntered();
  Frames(kDecorFirstIdle);
  EXPECT_TRUE(Shown("goal_ok"));
  EXPECT_FALSE(Shown("goal"));
  EXPECT_FALSE(Decor()->GetLastAction());
  Frames(2);
  EXPECT_EQ(CountSound(CDecorScreen::kGoalSound), 0u);
}

TEST_F(DecorGoalButtonsTest, EnablingTheButtonsEnablesBothGoalButtonsOnlyVisibilityDiffers) {
  OpenIdle();
  Decor()->SetButtonsEnabled(false);
  for (const char* button : {"done", "menu", "goal", "goal_ok"}) {
    EXPECT_FALSE(Enabled(button)) << button;
  }
  Decor()->SetButtonsEnabled(true);
  for (const char* button : {"done", "menu", "goal", "goal_ok"}) {
    EXPECT_TRUE(Enabled(button)) << button;
  }
  EXPECT_TRUE(Shown("goal"));
  EXPECT_FALSE(Shown("goal_ok"));
  // "menu" disables them until the screen is on top again.
  Decor()->ExitWithCommand("menu", ZQ::HGENS::KC_FLOW_EXIT);
  EXPECT_FALSE(Enabled("goal"));
  EXPECT_FALSE(Enabled("done"));
}

}  // namespace
