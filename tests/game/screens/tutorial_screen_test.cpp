// The tutorial pages over an opener's scene: page by page through the queue,
// Enter doing what the visible item does, the page texts, the arrows, what
// is recorded as shown, and a layout that cannot be found.
#include "game/screens/tutorial_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

#include "framework/services/controls/base_control.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

// The name joins a group and a layout by a dot. PartsOf is asked for the second half alone,
// "tutorial_sort", when the tests check which animation parts played.
constexpr char kLayout[] = "Tutorial.tutorial_sort";

// Each test fills the tutorial queue first and only then calls OpenTutorial, so the screen finds
// its pages waiting when it opens.
class TutorialScreenTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Register(CTutorialScreen::kScreenName, &CTutorialScreen::Create);
    UseStub("TestScreen");
    Layout& layout = DefineLayout(kLayout);
    AddTexts(layout, {"_title", "_text", "_extra"});
    // Both buttons sit at the same spot, so one resting pointer position clicks whichever of the
    // two is visible. Moving either one breaks the scripted clicks at 650, 520.
    AddButton(layout, "Tutorial", "next", 600.0f, 500.0f);
    AddButton(layout, "Tutorial", "ok", 600.0f, 500.0f);
    DefineSpriteAt(kTutorialArrow, 10, 10);
    // A page's texts are looked up as "tutorial_", the queued key, then the name of the text
    // control: "t_one" with "_title" gives "tutorial_t_one_title". The gaps are deliberate:
    // "t_two" and "t_three" have only titles, and "t_empty" has no "_extra" entry.
    AddTableTexts({{"tutorial_t_one_title", u"One"},
                   {"tutorial_t_one_text", u"First page"},
                   {"tutorial_t_one_extra", u"More"},
                   {"tutorial_t_two_title", u"Two"},
                   {"tutorial_t_three_title", u"Three"},
                   {"tutorial_t_empty_title", u"Empty text"},
                   {"tutorial_t_empty_text", u""}});
  }

  // The opener, then the tutorial over it.
  void OpenTutorial(const std::string& layout = kLayout) {
    // The opener has to be there first, because the tests check that it is the top screen again
    // once the tutorial has closed.
    Open("TestScreen", "");
    OpenOver(CTutorialScreen::kScreenName, layout);
  }
  CTutorialScreen* Tutorial() { return ScreenAs<CTutorialScreen>(CTutorialScreen::kScreenName); }
  // "next ok" as visible and enabled, e.g. "next" or "ok".
  std::string Items() {
    std::string items;
    for (const char* name : {"next", "ok"}) {
      const CControlHolder control = Tutorial()->GetControl(name);
      if (control && control->IsVisible() && control->IsEnabled()) {
        items += items.empty() ? name : std::string(" ") + name;
      }
    }
    return items;
  }
  std::string Title() { return ScreenText(CTutorialScreen::kScreenName, "_title"); }
  // This refers to the player's live list, so a check inside a Run callback sees the pages
  // recorded up to that frame.
  static const std::vector<std::string>& Shown() { return GetCurrentPlayer().shownTutorials; }
};

TEST_F(TutorialScreenTest, ShowsThePagesInQueueOrderAndRecordsEachAsLeft) {
  for (const char* key : {"t_one", "t_two", "t_three"}) QueueTextTutorialMessage(key, {0, 0});
  OpenTutorial();
  EXPECT_EQ(Title(), "One");
  EXPECT_EQ(ScreenText(CTutorialScreen::kScreenName, "_text"), "First page");
  EXPECT_EQ(Items(), "next");

  // Script frames count from here: event frame 7 is reported as At(f, 7).
  const long f = LastFrame();
  // The pointer rests on the buttons from the first idle frame (5): a click
  // on "next" (frame 7), Enter (frame 9), a click on "ok" (frame 12).
  Run("1 mouse 650 520\n6 button down 1\n7 button up 1\n9 keydown 0x0D\n10 keyup 0x0D\n"
      "11 button down 1\n12 button up 1\n",
      10, [&](long n) {
        // Frame 7 has just left "t_one", so that key alone is recorded, although "t_two" is
        // already on display.
        if (n == 7) {
          EXPECT_EQ(Title(), "Two");
          EXPECT_EQ(Items(), "next");
          EXPECT_THAT(Shown(), ElementsAre("t_one"));
        }
        if (n == 9) {
          EXPECT_EQ(Title(), "Three");
          EXPECT_EQ(Items(), "ok");
        }
      });
  // "t_three" is still on display after frame 10 and so is not in the list yet.
  EXPECT_THAT(Shown(), ElementsAre("t_one", "t_two"));
  // The script's events for frames 11 and 12 lie beyond the first ten frames and take effect in
  // this run, which goes on to frame 16 and so covers the "_hide" part starting at 13.
  Run("", 6);
  EXPECT_THAT(Commands(), ElementsAre(At(f, 7) + " TutorialScreen next",
                                      At(f, 9) + " TutorialScreen next",
                                      At(f, 12) + " TutorialScreen back"));
  EXPECT_THAT(Shown(), ElementsAre("t_one", "t_two", "t_three"));
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_EQ(TopName(), "TestScreen") << "the finished \"back\" closed the overlay";
  // Turning a page plays neither "_hide" nor "_show".
  EXPECT_THAT(PartsOf("tutorial_sort"),
              ElementsAre(At(f, 0) + " _show", At(f, 4) + " _idle", At(f, 13) + " _hide"));
}

TEST_F(TutorialScreenTest, EnterActsAtOnceDuringTheShowPart) {
  for (const char* key : {"t_one", "t_two"}) QueueTextTutorialMessage(key, {0, 0});
  OpenTutorial();
  const long f = LastFrame();
  // Both presses come while "_show" plays: the first turns the page, the
  // second ("back" on the last page) ends the screen without "_hide".
  Run("1 keydown 0x0D\n2 keyup 0x0D\n3 keydown 0x0D\n4 keyup 0x0D\n", 5, [&](long n) {
    // With two pages queued, one press already reaches the last page, so "ok" has replaced "next".
    if (n == 1) {
      EXPECT_EQ(Title(), "Two");
      EXPECT_EQ(Items(), "ok");
    }
  });
  EXPECT_THAT(CommandsOnly(), ElementsAre("TutorialScreen next", "TutorialScreen back"));
  EXPECT_EQ(TopName(), "TestScreen");
  EXPECT_THAT(Shown(), ElementsAre("t_one", "t_two"));
  // Neither "_idle" nor "_hide" may appear: the screen is gone before "_show" has ended.
  EXPECT_THAT(PartsOf("tutorial_sort"), ElementsAre(At(f, 0) + " _show"));
}

TEST_F(TutorialScreenTest, AMissingTextShowsASpaceAndAnEmptyEntryStaysEmpty) {
  // This key has an entry for "_text" that is empty and none at all for "_extra", which covers
  // both cases with one page.
  QueueTextTutorialMessage("t_empty", {0, 0});
  OpenTutorial();
  EXPECT_EQ(Title(), "Empty text");
  EXPECT_EQ(ScreenText(CTutorialScreen::kScreenName, "_text"), "");
  EXPECT_EQ(ScreenText(CTutorialScreen::kScreenName, "_extra"), " ");
}

TEST_F(TutorialScreenTest, ArrowsPointFromTheCentreAndGoWithTheirPage) {
  // The constructor takes the first point and further ones are appended, one arrow for each.
  // Angles are measured from the centre, 400, 300, with y growing downwards: 600, 300 is 200 to
  // the right, giving 0, and 400, 500 is 200 below, giving a quarter turn, pi / 2.
  CTutorialMessage message("t_one", kTutorialArrow, {600.0f, 300.0f});  // right of the centre
  message.points.push_back({400.0f, 500.0f});                            // below it
  g_TutorialQueue.push_back(message);
  QueueTextTutorialMessage("t_two", {0, 0});
  OpenTutorial();
  // This copy of the list outlives the page, so the same arrows can still be asked for their scene
  // after the turn, when the screen's own list is empty.
  const std::vector<IAnimationPtr> arrows = Tutorial()->GetArrows();
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(arrows[0]->GetPosition().x, 600.0f);
  EXPECT_EQ(arrows[0]->GetPosition().y, 300.0f);
  EXPECT_FLOAT_EQ(arrows[0]->GetAngle(), 0.0f);
  EXPECT_EQ(arrows[1]->GetPosition().x, 400.0f);
  EXPECT_EQ(arrows[1]->GetPosition().y, 500.0f);
  EXPECT_FLOAT_EQ(arrows[1]->GetAngle(), std::numbers::pi_v<float> / 2.0f);
  EXPECT_TRUE(arrows[0]->GetScene());

  Run("5 keydown 0x0D\n6 keyup 0x0D\n", 6);
  EXPECT_EQ(Title(), "Two");
  EXPECT_THAT(Tutorial()->GetArrows(), IsEmpty());
  for (const IAnimationPtr& arrow : arrows) EXPECT_FALSE(arrow->GetScene()) << "left the scene";
}

TEST_F(TutorialScreenTest, DestroyedWithPagesWaitingDropsThemUnrecorded) {
  for (const char* key : {"t_one", "t_two"}) QueueTextTutorialMessage(key, {0, 0});
  OpenTutorial();
  Frames(5);
  // Destroying the screen directly issues no "back", so even "t_one", which was on display, goes
  // unrecorded.
  Manager().DestroyScreen(CTutorialScreen::kScreenName);
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(TutorialScreenTest, WithoutItsLayoutEveryPageCountsAsShownAndTheScreenCloses) {
  for (const char* key : {"t_one", "t_two"}) QueueTextTutorialMessage(key, {0, 0});
  // No layout of this name is defined. The screen answers "back" by itself, so no key or click is
  // scripted.
  OpenTutorial("Tutorial.no_such_layout");
  Frames(2);
  EXPECT_EQ(TopName(), "TestScreen");
  EXPECT_THAT(Shown(), ElementsAre("t_one", "t_two"));
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_NE(engine.logText().find("Screen \"TutorialScreen\" has no layout: answered \"back\""),
            std::string::npos);
}

}  // namespace
