// The decoration screen around its field: the first visit's welcome page
// and goal card, the basement without rating, the catalogue and its
// category buttons from the level, buying or the piggy bank's refusal,
// "done" and the "next" that waits for the field, the play area, and
// broken level data or layouts.
#include "game/screens/decor_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/actions/generic_actions.h"
#include "tests/game/screens/decor_screen_fixture.h"

namespace {

using namespace screenstest;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Counted from the frame in which the screen opens: with f read from LastFrame() right after
// opening, the first idle update falls in frame f + kFirstIdle, so Frames(kFirstIdle) ends just
// after it.
constexpr long kFirstIdle = kDecorFirstIdle;

class DecorScreenPlayTest : public DecorScreenTest {};

TEST_F(DecorScreenPlayTest, AFirstVisitShowsTheWelcomePageThenTheGoalCard) {
  OpenDecor();
  const long f = LastFrame();
  // Recorded at once: a restart during the intro does not repeat it.
  EXPECT_THAT(Player().decoratedRooms, ElementsAre("1"));
  // Both parts start in the opening frame itself. The check after the goal card's "continue"
  // expects "_show" without "_show1", so "_show1" belongs to the first appearance.
  EXPECT_THAT(PartsOf("screen"), ElementsAre(At(f, 0) + " _show", At(f, 0) + " _show1"));
  Frames(kFirstIdle);
  EXPECT_EQ(TopName(), "TutorialScreen");
  EXPECT_THAT(Stubs(), ElementsAre(At(f, kFirstIdle) + " TutorialScreen init "
                                                       "Tutorial.tutorial_decor"));
  // An ASSERT, because front() on an empty queue in the lines below would be undefined.
  ASSERT_EQ(g_TutorialQueue.size(), 1u);
  EXPECT_EQ(g_TutorialQueue.front().key, CDecorScreen::kWelcomeTutorial);
  EXPECT_TRUE(g_TutorialQueue.front().points.empty());

  // The page read (it goes in the third frame), the screen shows again and
  // its first idle update issues "goal", which opens the goal card.
  CloseStub("TutorialScreen");
  Frames(7);
  EXPECT_EQ(TopName(), "DecorGoalScreen");
  EXPECT_THAT(CommandsOnly(), Contains("DecorScreen goal"));
  // The intro stops being pending once "goal" has been issued, while the card still lies on top;
  // "done" stays disabled until the screen plays again.
  EXPECT_FALSE(Decor()->IsIntroPending());
  EXPECT_FALSE(Enabled("done"));
  const IAnimationPtr card =
      HGENS::FindHostedAnimation(Screen("DecorGoalScreen")->GetAnimation(), "_card");
  EXPECT_EQ(TextOf(card, "_text_goal"), "A sofa and a table");
  EXPECT_EQ(TextOf(card, "_text_room"), "The attic");
  // The expected text is a single space, not an empty string.
  EXPECT_EQ(TextOf(card, "_text_complete"), " ");

  // "continue": the screen shows again ("_show", not "_show1") and plays.
  ClearLogs();
  // The script's numbers are frames counted from the start of this Run: the pointer moves in the
  // first, the press comes in the seventh and the release in the eighth. The other eight frames
  // give the card time to go and the screen time to show again.
  Run("1 mouse 400 470\n7 button down 1\n8 button up 1\n", 16);
  EXPECT_EQ(TopName(), "DecorScreen");
  EXPECT_THAT(PartsOf("screen"), Contains(EndsWith(" _show")));
  EXPECT_THAT(PartsOf("screen"), Not(Contains(EndsWith(" _show1"))));
  EXPECT_TRUE(Enabled("done"));
  EXPECT_TRUE(Enabled("goal"));
}

TEST_F(DecorScreenPlayTest, ASecondVisitOpensCategoryZeroWithoutPageOrCard) {
  // With the welcome key already among the shown tutorials, the first idle update has no page to
  // queue.
  Player().shownTutorials = {CDecorScreen::kWelcomeTutorial};
  OpenEntered();
  const long f = LastFrame();
  EXPECT_THAT(Player().decoratedRooms, ElementsAre("1")) << "not twice";
  // Three frames past the first idle update, so that a page or card coming slightly late would
  // still be caught by the checks below.
  Frames(kFirstIdle + 3);
  EXPECT_EQ(TopName(), "DecorScreen");
  EXPECT_THAT(Stubs(), IsEmpty());
  EXPECT_THAT(Commands(), IsEmpty());
  // The mark parts count from one and the categories from zero: category 0 plays "_select_1", and
  // category 1 plays "_select_2" further down.
  EXPECT_THAT(PartsOf("category_marks"), ElementsAre(At(f, kFirstIdle) + " _select_1"));
  const auto& carousels = Decor()->GetCarousels();
  // There are five carousels although the level has two category buttons, so neither count may be
  // derived from the other. The ASSERT also guards the indexing below.
  ASSERT_EQ(carousels.size(), 5u);
  EXPECT_TRUE(carousels[0]->IsOpen());
  for (size_t category = 1; category < carousels.size(); ++category) {
    EXPECT_FALSE(carousels[category]->IsOpen()) << category;
  }
  // The category icons are shown from the first idle update.
  ASSERT_EQ(Decor()->GetCategoryIcons().size(), 2u);
  for (const IAnimationPtr& icon : Decor()->GetCategoryIcons()) {
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->IsVisible());
  }
  // The second category button opens the second carousel.
  ClearLogs();
  // (70, 142) lies 30 pixels below the centre of the first category button, (70, 112), and so hits
  // the second one.
  Run("1 mouse 70 142\n3 button down 1\n4 button up 1\n", 5);
  // The frame adds up from f: kFirstIdle + 3 frames already run, then the fourth frame of the
  // click's script. The category therefore changes in the frame of the release, not of the press.
  EXPECT_THAT(PartsOf("category_marks"), ElementsAre(At(f, kFirstIdle + 3 + 4) + " _select_2"));
  EXPECT_FALSE(carousels[0]->IsOpen());
  EXPECT_TRUE(carousels[1]->IsOpen());
}

TEST_F(DecorScreenPlayTest, TheCatalogueFollowsTheLevelsCategoriesAndTextGroups) {
  OpenEntered();
  const auto& carousels = Decor()->GetCarousels();
  // The outer index is the category, and the order within each list counts too, since whole lists
  // are compared. The sofa must come before the table.
  const std::vector<std::vector<std::string>> expected = {{"decorate.sofa", "decorate.table"},
                                                          {"decorate.vase"},
                                                          {"decorate.picture"},
                                                          {"decorate.floor_red"},
                                                          {"decorate.wall_blue"}};
  for (size_t category = 0; category < expected.size(); ++category) {
    Lines names;
    for (const CDecorItemHolder& item : carousels[category]->GetItems()) {
      names.push_back(item->GetName());
    }
    EXPECT_EQ(names, expected[category]) << category;
  }
  // One button per text group, its caption the group's first text; the
  // icon 50 pixels at most, above its button.
  const auto& buttons = Decor()->GetCategoryButtons()->GetButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(TextOf(buttons[0]->GetVisual(), "_text"), "Furniture");
  EXPECT_EQ(TextOf(buttons[1]->GetVisual(), "_text"), "Small things");
  const IAnimationPtr icon = Decor()->GetCategoryIcons()[0];
  ASSERT_TRUE(icon);
  // The animation goes by its bare name, while the catalogue's items carry the "decorate." prefix.
  EXPECT_STREQ(icon->GetName(), "sofa");
  EXPECT_FALSE(icon->IsVisible()) << "until the first idle update";
  // The icon's layer is tied to that of its own button, so moving the buttons to another layer
  // must take the icons along.
  EXPECT_EQ(icon->GetLayer(), buttons[0]->GetVisual()->GetLayer() + CDecorScreen::kIconLayerAbove);
  const CRect rect = icon->GetBoundingRect();
  EXPECT_LE(rect.right - rect.left, 50);
  // The button (20, 100)-(120, 124) has its centre at (70, 112).
  EXPECT_EQ(icon->GetPosition().x, 70.0f - 5.0f);
  EXPECT_EQ(icon->GetPosition().y, 112.0f - 7.0f);
  // The play area starts at the side panel's right edge.
  EXPECT_EQ(Field().GetActiveArea(), (CRect{150, 0, 800, 600}));
}

TEST_F(DecorScreenPlayTest, APieceTheMoneyCoversIsBoughtThroughItsCarouselButton) {
  // 100 covers the table's price of 60 and leaves the 40 checked below.
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  Player().shownTutorials = {CDecorScreen::kWelcomeTutorial};
  OpenEntered();
  // Category 0 risen and faded in.
  Frames(kFirstIdle + 8);
  const long f = LastFrame();
  // The table (60): the second of two buttons centred between the arrows,
  // (425, 520)-(465, 540).
  Run("1 mouse 445 530\n3 button down 1\n4 button up 1\n", 6);
  EXPECT_TRUE(Field().GetHeldItem()) << "furniture goes to the hand";
  EXPECT_FLOAT_EQ(Field().GetRoomMoney(), 40.0f);
  // The release comes in the script's fourth frame and the sound in the fifth, so buying through
  // the button takes one frame more than the release.
  EXPECT_THAT(Sounds(), Contains(At(f, 5) + " 08 decor item buy"));
  EXPECT_EQ(CountSound(CDecorScreen::kNoMoneySound), 0u);
  EXPECT_THAT(PartsOf("pig"), Not(Contains(EndsWith(" _blink"))));
}

TEST_F(DecorScreenPlayTest, APieceTooDearMakesThePiggyBankBlinkAndBringsItsPageOnce) {
  // The first pass has tutorials on and expects the money page; the second has them off and
  // expects the same refusal without a page.
  for (const float tutorials : {1.0f, 0.0f}) {
    SCOPED_TRACE(tutorials);
    ClearLogs();
    // The queue is global, so an entry left from before this pass would turn up among the keys
    // compared below.
    g_TutorialQueue.clear();
    // A baseline: the checks below expect one and then two sounds more than this, whatever was
    // counted earlier.
    const size_t sounds = CountSound(CDecorScreen::kNoMoneySound);
    Player().GetNumVar(PNV_TUTORIALS) = tutorials;
    Player().GetNumVar(PNV_MONEY) = 40.0f;
    // The field's own pages seen: only the screen's may come.
    Player().shownTutorials = {CDecorScreen::kWelcomeTutorial,
                               "decor_welcome_2",
                               "decor_welcome_21",
                               "decor_welcome_3",
                               "decor_welcome_4",
                               "decor_welcome_5"};
    Player().decoratedRooms = {"1"};
    DefineScreen();
    Open("DecorScreen", kDecorLayout);
    Frames(kFirstIdle + 1);
    const long f = LastFrame();
    // The sofa (150), twice.
    Decor()->OnItemChosen(Offered(kSofa));
    // A refused purchase changes nothing: the 40 stays, since the sofa costs 150, and the hand
    // stays empty.
    EXPECT_FLOAT_EQ(Field().GetRoomMoney(), 40.0f);
    EXPECT_FALSE(Field().GetHeldItem());
    // No frame runs between LastFrame() and the choice, so the blink must start within the call
    // itself. The sound and the page are checked after one more frame.
    EXPECT_THAT(PartsOf("pig"), Contains(At(f, 0) + " _blink"));
    Frames(1);
    EXPECT_EQ(CountSound(CDecorScreen::kNoMoneySound), sounds + 1);
    if (tutorials != 0.0f) {
      EXPECT_EQ(TopName(), "TutorialScreen");
      Lines keys;
      for (const CTutorialMessage& message : g_TutorialQueue) keys.push_back(message.key);
      EXPECT_THAT(keys, ElementsAre(CDecorScreen::kMoneyTutorial));
      CloseStub("TutorialScreen");
      Frames(3);
    }
    ASSERT_EQ(TopName(), "DecorScreen");
    Decor()->OnItemChosen(Offered(kSofa));
    Frames(1);
    EXPECT_EQ(CountSound(CDecorScreen::kNoMoneySound), sounds + 2);
    EXPECT_EQ(TopName(), "DecorScreen") << "the page once, or never with tutorials off";
    // Counts the pages opened over both refusals of this pass, as the log was cleared at its
    // start. This shows that the second refusal brought no further page.
    Lines pages;
    for (const std::string& line : Stubs()) {
      if (line.find("TutorialScreen init") != std::string::npos) pages.push_back(line);
    }
    EXPECT_EQ(pages.size(), tutorials != 0.0f ? 1u : 0u);
    // The next pass opens its own "DecorScreen", so this one has to be gone first.
    Manager().DestroyAllScreens();
  }
}

// Tests of leaving the room. The welcome page counts as seen, so the screen reaches play
// undisturbed, and "Next" on top at the end shows that the screen finished with "next".
class DecorScreenDoneTest : public DecorScreenTest {
 protected:
  void SetUp() override {
    DecorScreenTest::SetUp();
    Player().shownTutorials = {CDecorScreen::kWelcomeTutorial};
    ShowOnFinish("next", "Next");
  }
  // Gives the command straight to the screen, without a click on the button. It is therefore
  // logged in the current frame, At(f, 0).
  void Done() { Decor()->ExitWithCommand("done", ZQ::HGENS::KC_FLOW_EXIT); }
};

TEST_F(DecorScreenDoneTest, WithAnIdleFieldNextFollowsInTheNextFrame) {
  OpenEntered();
  Frames(kFirstIdle + 2);
  const long f = LastFrame();
  Done();
  // The finishing state and the disabled buttons are in place as soon as the call returns, before
  // another frame runs.
  EXPECT_TRUE(Decor()->IsFinishing());
  EXPECT_FALSE(Enabled("done"));
  EXPECT_FALSE(Enabled("menu"));
  Run("", 5);
  EXPECT_THAT(Commands(),
              ElementsAre(At(f, 0) + " DecorScreen done", At(f, 1) + " DecorScreen next"));
  EXPECT_THAT(PartsOf("screen"), Contains(At(f, 1) + " _hide"));
  EXPECT_EQ(TopName(), "Next") << "finished with next";
}

TEST_F(DecorScreenDoneTest, AnUnfinishedFieldActionHoldsTheHideBackUntilItEnds) {
  OpenEntered();
  Frames(kFirstIdle + 2);
  const long f = LastFrame();
  // The action must be in the field's worker before "done", for this is what the screen waits on.
  Field().AddAction(CWaitAction::Create(500.0f));
  Done();
  // Three frames are still within the wait. With an idle field "next" would have come at f + 1;
  // here it comes at f + 4, the first frame of the second Run.
  Run("", 3);
  EXPECT_THAT(Commands(), ElementsAre(At(f, 0) + " DecorScreen done"));
  EXPECT_THAT(PartsOf("screen"), Not(Contains(EndsWith(" _hide"))));
  EXPECT_EQ(TopName(), "DecorScreen");
  Run("", 6);
  ASSERT_EQ(Commands().size(), 2u);
  EXPECT_EQ(Commands()[1], At(f, 4) + " DecorScreen next") << "500 ms of the field's worker";
  EXPECT_THAT(PartsOf("screen"), Contains(At(f, 4) + " _hide"));
  EXPECT_EQ(TopName(), "Next");
}

TEST_F(DecorScreenDoneTest, ACompleteRoomFirstShowsTheBoxWarning) {
  // The flag makes the current room count as complete, which puts the warning box between "done"
  // and "next".
  Player().chapterFiveStarFlags = {1};
  OpenEntered();
  Frames(kFirstIdle + 2);
  const long f = LastFrame();
  Done();
  EXPECT_EQ(TopName(), "WarningScreen");
  EXPECT_THAT(Stubs(), ElementsAre(At(f, 0) + " WarningScreen init Tutorial.tutorial_box"));
  // Two frames with the box still open: "next" would have come by now in an incomplete room with
  // an idle field.
  Frames(2);
  EXPECT_THAT(Commands(), ElementsAre(At(f, 0) + " DecorScreen done"));
  CloseStub("WarningScreen");
  const long g = LastFrame();
  Run("", 10);
  // The box goes at g + 2; the screen shows again and issues "next" in its
  // first idle update.
  EXPECT_THAT(CommandsOnly(),
              ElementsAre("DecorScreen done", "WarningScreen back", "DecorScreen next"));
  // "next" comes at g + 6: two frames until the box has gone, then four until the first idle
  // update of the screen shown again.
  EXPECT_EQ(Commands().back(), At(g, 2 + 4) + " DecorScreen next");
  EXPECT_EQ(TopName(), "Next");
}

TEST_F(DecorScreenDoneTest, DoneWhileItsButtonIsDisabledIsIgnored) {
  OpenEntered();
  Frames(kFirstIdle + 2);
  // Done() does not go through the button, so the screen itself has to refuse the command when
  // "done" is disabled.
  Decor()->SetButtonsEnabled(false);
  Done();
  EXPECT_FALSE(Decor()->IsFinishing());
  // Well past the single frame in which "next" follows an accepted "done" with an idle field.
  Frames(8);
  EXPECT_THAT(CommandsOnly(), Not(Contains("DecorScreen next")));
  EXPECT_NE(TopName(), "Next");
}

TEST_F(DecorScreenPlayTest, TheBasementHidesItsRatingAndKeepsItsGoalButtonsDisabled) {
  Player().GetNumVar(PNV_CHAPTER) = 10.0f;
  Player().GetStrVar(PSV_DECOR_ROOM) = "Stage10_6";
  Player().shownTutorials = {CDecorScreen::kWelcomeTutorial};
  OpenDecor();
  const IAnimationPtr layout = Decor()->GetAnimation();
  // The mask is an object of the layout itself, while the progress bar and the star are animations
  // hosted in it, hence the two kinds of lookup. They are hidden from the opening on, before the
  // first idle update.
  EXPECT_FALSE(layout->FindObject("_mask")->IsVisible());
  for (const char* hosted : {"_progress", "_star"}) {
    EXPECT_FALSE(HGENS::FindHostedAnimation(layout, hosted)->IsVisible()) << hosted;
  }
  // The intro's "goal": the basement's warning in place of a card.
  Frames(kFirstIdle);
  EXPECT_EQ(TopName(), "WarningScreen");
  EXPECT_THAT(Stubs(),
              Contains(HasSubstr("WarningScreen init game_menu.windows_decor_goal_basement")));
  CloseStub("WarningScreen");
  Frames(8);
  EXPECT_EQ(TopName(), "DecorScreen");
  EXPECT_TRUE(Enabled("done"));
  EXPECT_TRUE(Shown("goal_ok")) << "100 % from chapter 10 on";
  EXPECT_FALSE(Enabled("goal"));
  EXPECT_FALSE(Enabled("goal_ok"));
  // Enabling the buttons as a whole must not override the basement's rule that its goal button
  // stays disabled.
  Decor()->SetButtonsEnabled(true);
  EXPECT_FALSE(Enabled("goal_ok"));
}

TEST_F(DecorScreenPlayTest, BrokenCatalogueDataOffersNothingOfItAndLogsIt) {
  // Valid categories run from 0 to 4, one for each carousel, so 5 and -1 lie just outside either
  // end.
  CLevelRecord level = Room(kDecorStage);
  level.objects.push_back(Object("stool", 5));  // category 5
  level.objects.push_back(Object("rug", 5));    // category -1
  level.objects.push_back(Object("ghost", 5));  // no library record
  // Each group is an icon name with its texts. Group 0 has no texts, group 1 names an icon that
  // does not exist, and groups 5 and 6 are more than the layout's five button slots can take.
  level.textGroups = {Group("decorate.sofa", {}),         Group("decorate.no_such_icon", {u"Two"}),
                      Group("decorate.vase", {u"Three"}), Group("decorate.sofa", {u"Four"}),
                      Group("decorate.sofa", {u"Five"}),  Group("decorate.vase", {u"Six"}),
                      Group("decorate.vase", {u"Seven"})};
  LoadRoom(level);
  std::vector<CLibRecord> library = Library();
  library.push_back(Record("stool", 10.0f, 5));
  library.push_back(Record("rug", 10.0f, -1));
  LoadLibrary(library);
  // All three pieces get a picture, so a missing one cannot be the reason why they are not
  // offered.
  for (const char* piece : {"stool", "rug", "ghost"}) {
    DefineSpriteAt(std::string("decorate.") + piece, 20, 20);
  }
  OpenEntered();
  size_t offered = 0;
  for (const CDecorSelecterHolder& carousel : Decor()->GetCarousels()) {
    for (const CDecorItemHolder& item : carousel->GetItems()) {
      EXPECT_THAT(item->GetName(), Not(HasSubstr("stool")));
      EXPECT_THAT(item->GetName(), Not(HasSubstr("rug")));
      EXPECT_THAT(item->GetName(), Not(HasSubstr("ghost")));
      ++offered;
    }
  }
  // The room's sound pieces are all still there: 2 + 1 + 1 + 1 + 1 over the five categories.
  EXPECT_EQ(offered, 6u);
  const std::string log = engine.logText();
  EXPECT_THAT(log, HasSubstr("Decoration level \"Stage1_5\": \"decorate.stool\" has category 5"));
  EXPECT_THAT(log, HasSubstr("Decoration level \"Stage1_5\": \"decorate.rug\" has category -1"));
  // Seven groups, five slots: five buttons, seven icon slots paired with
  // them; the group without texts has no caption, the missing icon no slot
  // content.
  const auto& buttons = Decor()->GetCategoryButtons()->GetButtons();
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_EQ(TextOf(buttons[0]->GetVisual(), "_text"), "") << "no caption written";
  EXPECT_EQ(TextOf(buttons[1]->GetVisual(), "_text"), "Two");
  const auto& icons = Decor()->GetCategoryIcons();
  ASSERT_EQ(icons.size(), 7u);
  // The missing caption does not cost group 0 its icon; the two are filled independently.
  EXPECT_TRUE(icons[0]);
  EXPECT_FALSE(icons[1]) << "no such animation";
  EXPECT_TRUE(icons[4]);
  EXPECT_FALSE(icons[5]) << "no button";
  EXPECT_FALSE(icons[6]);
  // Play goes on: the first idle update, and a category with no carousel.
  Frames(kFirstIdle + 2);
  // Neither number has a carousel, so both calls must leave category 0 open.
  Decor()->SelectCategory(5);
  Decor()->SelectCategory(-1);
  EXPECT_TRUE(Decor()->GetCarousels()[0]->IsOpen());
  EXPECT_EQ(TopName(), "DecorScreen");
}

TEST_F(DecorScreenPlayTest, ALayoutWithoutItsPanelsPigOrDoneStillPlays) {
  Player().shownTutorials = {CDecorScreen::kWelcomeTutorial};
  Player().GetNumVar(PNV_MONEY) = 10.0f;
  // Every optional piece is left out at once, and each check below covers what the screen does in
  // place of one of them.
  OpenEntered({.panel = false, .categorySlots = -1, .pig = false, .marker = false, .done = false});
  EXPECT_TRUE(Decor()->GetCategoryButtons()->GetButtons().empty());
  EXPECT_FALSE(Decor()->GetPiggyBank());
  EXPECT_EQ(Field().GetActiveArea(), (CRect{0, 0, 800, 600})) << "the whole screen";
  Frames(kFirstIdle + 2);
  Decor()->OnItemChosen(Offered(kSofa));
  Frames(1);
  // The refusal still sounds although no piggy bank is there to blink: the 10 does not cover the
  // sofa's 150.
  EXPECT_EQ(CountSound(CDecorScreen::kNoMoneySound), 1u);
  // Without "done" the goal buttons switch at once.
  InvokeValueDelegates(Field().GetFiveStarsEvent(), true);
  EXPECT_TRUE(Shown("goal_ok"));
  EXPECT_FALSE(Shown("goal"));
  // Nothing is left running on the screen, so the switch of the goal buttons was not put off to a
  // later frame.
  EXPECT_EQ(Decor()->GetRunningCount(), 0u);
  Frames(2);
  EXPECT_EQ(TopName(), "DecorScreen");
}

}  // namespace
