// The sort floor plan: its chapter's layout and "room_15", the badges over
// each chapter's areas and when an area can no longer be chosen, the
// question before going on with money missing, the cheat's chapters, the
// stars, the piggy bank, the transitions into an area, the tutorials and
// the hover sound.
#include "game/screens/sort_floor_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/screens/sort_screen.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

constexpr char kScreen[] = "SortBluePrintScreen";

// Where each room button stands (100 x 40) and its photo below it.
struct SRoomSpot {
  // Both the object's name in the plan's layout and the stem of its photo and play marker names.
  const char* room;
  float x, y;
};
// Badge positions follow from these: room_11 at (300, 100) has its centre at (350, 120), so its
// badge is expected at (380, 150).
constexpr SRoomSpot kRooms[] = {
    {"room_9", 100.0f, 100.0f},
    {"room_11", 300.0f, 100.0f},
    {"room_12", 500.0f, 100.0f},
    {"room_13", 100.0f, 300.0f},
};

// Runs the real floor plan on a small made-up chapter. LoadChapter() gives what each stage asks
// for, Stage() what the player has reached, and DefinePlan() the controls; all of it has to be in
// place before the plan is opened. Tests then step frames, because badges, cheats and tutorials
// only come with the plan's updates, and read back controls, badges, commands and stub openings.
class FloorPlanTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    UseSounds({CSortBluePrintScreen::kOpenSound, CSortBluePrintScreen::kEnterSound,
               CSortBluePrintScreen::kHoverSound, "ambient loop"},
              10.0);
    Register(kScreen, &CSortBluePrintScreen::Create);
    // The tutorial and the question are stubs, so a test sees from Stubs() that they were opened
    // and with which layout, without needing their contents.
    UseStub("TutorialScreen");
    UseStub("ConfirmExitSortScreen");
    // Badges() looks the three kinds up by these names and reads "_item_text" from each.
    for (const char* badge : {"_bt_ok", "_bt_counter", "_bt_helpers"}) {
      Layout& layout = DefineLayout(std::string("badges.") + badge);
      layout.Part("_over", 0.0f, kShowEnd);
      AddTexts(layout, {"_item_text"});
    }
    DefineLayout("progress_map.play_marker");
    CPlayerRecord& player = GetCurrentPlayer();
    // One stage of chapter 1 has been reached, and tutorials are off so that none opens over the
    // plan; the tutorial test turns them on itself.
    player.GetNumVar(PNV_CHAPTER) = 1.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1.0f;
    player.GetNumVar(PNV_TUTORIALS) = 0.0f;
  }

  // The plan of a chapter: the four rooms with photos and play markers,
  // "room_15", "menu" and "pause".
  Layout& DefinePlan(const std::string& chapter = "1") {
    // The plan picks its layout by the player's chapter, so a test that changes PNV_CHAPTER has to
    // define the plan for that chapter too.
    Layout& plan = DefineLayout(std::string(CSortBluePrintScreen::kLayoutPrefix) + chapter);
    for (const SRoomSpot& spot : kRooms) {
      AddButton(plan, "progress_map", spot.room, spot.x, spot.y);
      // The button is 40 high and its photo starts 50 lower, so the two do not overlap and a
      // pointer is over one or the other.
      AddButton(plan, "progress_map", std::string(spot.room) + "_foto", spot.x, spot.y + 50.0f);
      // The marker sits inside a host object, so it is reached through HostedFor() and not as an
      // animation of the scene.
      AddHost(*plan.objects, std::string("_item_") + spot.room + "_play", 0.0f, 0.0f,
              "progress_map.play_marker");
    }
    AddButton(plan, "progress_map", "room_15", 600.0f, 500.0f);
    AddButton(plan, "progress_map", "menu", 20.0f, 500.0f);
    AddButton(plan, "progress_map", "pause", 700.0f, 20.0f, 60, 30);
    return plan;
  }
  // The levels of chapter 1's stages: 12 items and 3 helpers each, the
  // chapter's budget in the first.
  static void LoadChapter(int stages, float budget = 100.0f) {
    std::vector<CLevelRecord> levels;
    for (int stage = 1; stage <= stages; ++stage) {
      CLevelRecord level;
      level.stageKey = "Stage1_" + std::to_string(stage);
      level.requiredCount = 12;
      level.helperCount = 3;
      // Only the first stage carries the budget, so the chapter's total is the same however many
      // stages are loaded.
      level.timeBudget = stage == 1 ? budget : 0.0f;
      levels.push_back(level);
    }
    LoadLevels(levels);
  }
  static CPlayerStageRecord& Stage(int stage) {
    return GetCurrentPlayer().GetStageRecord("Stage1_" + std::to_string(stage));
  }
  void OpenPlan() { Open(kScreen, "flow.layout"); }
  CSortBluePrintScreen* Plan() { return ScreenAs<CSortBluePrintScreen>(kScreen); }
  // False both for a hidden control and for one the plan does not have.
  bool Shown(const std::string& control) {
    const CControlHolder c = Plan()->GetControl(control);
    return c && c->IsVisible();
  }
  // Counts a missing plan animation, host or marker as not shown, so a failed set-up gives a
  // failed check and not a crash.
  bool MarkerShown(const std::string& room) {
    const IAnimationPtr marker = Plan()->GetAnimation()
                                     ? HostedFor(Plan()->GetAnimation(), "_item_" + room + "_play")
                                     : IAnimationPtr();
    return marker && marker->IsVisible();
  }
  // Needs a valid animation. The result is empty when the object is not found or is not a host.
  static IAnimationPtr HostedFor(const IAnimationPtr& animation, const std::string& object) {
    const TSmartIPtr<ISubstitutedContainer, IID_ISubstitutedContainer> host(
        animation->FindObject(object));
    return host ? host->GetSubstAnimation(0) : IAnimationPtr();
  }
  // "<badge> <x> <y> <text>" for each badge, in the order they were made.
  Lines Badges() {
    // The badges are grouped by kind, ok before counter before helpers, and only within a kind do
    // they follow the order in which they were made. Positions are cut to whole pixels.
    Lines out;
    for (const char* name : {"_bt_ok", "_bt_counter", "_bt_helpers"}) {
      for (const IAnimationPtr& badge : InScene(kScreen, name)) {
        const TPoint<float>& at = badge->GetPosition();
        out.push_back(std::string(name) + " " + std::to_string(static_cast<int>(at.x)) + " " +
                      std::to_string(static_cast<int>(at.y)) + " " + TextOf(badge, "_item_text"));
      }
    }
    return out;
  }
  // The plan opened and idle for the badges' 50 ms: its first idle update
  // runs in frame 5.
  void OpenAndShowBadges() {
    OpenPlan();
    Frames(5);
  }
};

// Chapter 4, for example, has its first badge at (180, 350): room_13 stands at (100, 300), its
// centre is (150, 320), and 30 is added each way. Its second belongs to room_9. Chapters 0 and 11
// have no areas and so no badges.
TEST_F(FloorPlanTest, EachChapterBadgesItsOwnAreas) {
  // Nothing found: a counter over each area of the chapter, 30 px right of
  // and below its button's centre.
  const struct {
    const char* chapter;
    Lines badges;
  } cases[] = {
      {"1", {"_bt_counter 380 150 0/12"}},
      {"4", {"_bt_counter 180 350 0/12", "_bt_counter 180 150 0/12"}},
      {"10", {"_bt_counter 180 150 0/12", "_bt_counter 180 350 0/12", "_bt_counter 380 150 0/12"}},
      {"0", {}},
      {"11", {}},
  };
  for (const auto& c : cases) {
    const int chapter = std::stoi(c.chapter);
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = static_cast<float>(chapter);
    // Three stages are enough for the largest chapter in the table; chapter 1 still shows one
    // badge, as the number of areas limits it.
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = 3.0f;
    std::vector<CLevelRecord> levels;
    for (int stage = 1; stage <= 3; ++stage) {
      CLevelRecord level;
      level.stageKey = "Stage" + std::string(c.chapter) + "_" + std::to_string(stage);
      level.requiredCount = 12;
      levels.push_back(level);
    }
    LoadLevels(levels);
    DefinePlan(c.chapter);
    OpenPlan();
    ASSERT_EQ(Plan()->GetChapterText(), c.chapter);
    Frames(4);
    EXPECT_THAT(Badges(), IsEmpty()) << "not before the first idle update";
    Frames(1);
    EXPECT_EQ(Badges(), c.badges) << "chapter " << c.chapter;
    // Further idle updates must not add a second set of badges.
    Frames(3);
    EXPECT_EQ(Badges().size(), c.badges.size()) << "made once";
    Manager().DestroyAllScreens();
  }
}

// Money decides first: 500 of 500 is done even with 1 helper of 3. A goal of 0 does not count as
// reached, so 0 of 0 stays open. While items are missing the badge counts items, and once all 12
// are found it counts helpers.
TEST_F(FloorPlanTest, ADoneStageTakesItsAreaAwayAndCountersShowWhatIsFound) {
  const struct {
    const char* name;
    float money, goal;
    int found, helpers;
    const char* badge;
    bool selectable;
  } cases[] = {
      {"done", 500.0f, 500.0f, 12, 1, "_bt_ok 380 150 ", false},
      {"items missing", 200.0f, 500.0f, 7, 0, "_bt_counter 380 150 7/12", true},
      {"helpers missing", 450.0f, 500.0f, 12, 2, "_bt_helpers 380 150 2/3", true},
      {"never played", 0.0f, 0.0f, 0, 0, "_bt_counter 380 150 0/12", true},
      {"all found, goal 0", 0.0f, 0.0f, 12, 3, "_bt_helpers 380 150 3/3", true},
  };
  LoadChapter(1);
  DefinePlan();
  // 50 of the 100 budget is used, so time has no part in any of these cases.
  Stage(1).value4 = 50.0f;  // time used: plenty left
  for (const auto& c : cases) {
    Stage(1).value2 = c.money;
    Stage(1).value8 = c.goal;
    Stage(1).value3 = c.found;
    Stage(1).value1 = c.helpers;
    OpenAndShowBadges();
    // The ok badge has no text, so its expected line ends with the space after the position.
    EXPECT_THAT(Badges(), ElementsAre(c.badge)) << c.name;
    // The button, its photo and its play marker have to appear and disappear together.
    EXPECT_EQ(Shown("room_11"), c.selectable) << c.name;
    EXPECT_EQ(Shown("room_11_foto"), c.selectable) << c.name;
    EXPECT_EQ(MarkerShown("room_11"), c.selectable) << c.name;
    EXPECT_TRUE(Shown("room_9")) << "not an area of chapter 1";
    Manager().DestroyAllScreens();
  }
}

TEST_F(FloorPlanTest, AFoundAreaStaysOnlyWhileAWholeSecondIsLeft) {
  // With a budget of 100, 99 used leaves exactly one second and the area stays. 99.6 leaves 0.4,
  // which is not enough, and neither is 0 or a negative rest.
  const struct {
    float used;
    bool selectable;
  } cases[] = {{99.0f, true}, {99.6f, false}, {105.0f, false}, {100.0f, false}};
  LoadChapter(1, 100.0f);
  DefinePlan();
  // All 12 items are found but the money is 300 of 500, so only the time left decides whether the
  // area stays.
  Stage(1).value3 = 12;
  Stage(1).value1 = 2;
  Stage(1).value2 = 300.0f;
  Stage(1).value8 = 500.0f;
  for (const auto& c : cases) {
    Stage(1).value4 = c.used;
    OpenAndShowBadges();
    EXPECT_THAT(Badges(), ElementsAre("_bt_helpers 380 150 2/3")) << c.used;
    EXPECT_EQ(Shown("room_11"), c.selectable) << c.used;
    EXPECT_EQ(MarkerShown("room_11"), c.selectable) << c.used;
    Manager().DestroyAllScreens();
  }
}

TEST_F(FloorPlanTest, GoingOnWithMoneyMissingAsksFirst) {
  // The same whole second decides the question: 95 used leaves 5 and offers to go on, while 99.6
  // leaves 0.4 and offers a replay. With the goal of 500 reached there is nothing to ask.
  const struct {
    float used;
    float money;
    const char* question;  // null: none
  } cases[] = {
      {95.0f, 400.0f, "game_menu._confirm_sort"},
      {99.6f, 400.0f, "game_menu._confirm_replay_sort"},
      {105.0f, 400.0f, "game_menu._confirm_replay_sort"},
      {95.0f, 500.0f, nullptr},
  };
  LoadChapter(1, 100.0f);
  DefinePlan();
  Stage(1).value3 = 12;
  Stage(1).value8 = 500.0f;
  for (const auto& c : cases) {
    Stage(1).value4 = c.used;
    Stage(1).value2 = c.money;
    ClearLogs();
    OpenPlan();
    // The click below would hit nothing if the button were hidden, and the test would then fail
    // for the wrong reason.
    ASSERT_TRUE(Shown("room_15")) << "all found";
    // The script counts its frames from here, so At(f, 7) is the frame in which the button is
    // released.
    const long f = LastFrame();
    // The pointer rests on the centre of "room_15", and the press waits for frame 6, after the
    // first idle update in frame 5.
    Run("1 mouse 650 520\n6 button down 1\n7 button up 1\n", 8);
    // "next" is sent in every case; only the question opened in the same frame differs.
    EXPECT_THAT(CommandsOnly(), ElementsAre("SortBluePrintScreen next")) << c.used;
    if (c.question) {
      EXPECT_EQ(TopName(), "ConfirmExitSortScreen");
      EXPECT_THAT(Stubs(), ElementsAre(At(f, 7) + " ConfirmExitSortScreen init " + c.question));
    } else {
      EXPECT_THAT(Stubs(), IsEmpty());
    }
    Manager().DestroyAllScreens();
  }
}

TEST_F(FloorPlanTest, CheatNumbersChooseChapters) {
  const struct {
    // 0 stands for chapter 10, 1 to 10 for themselves, and a number outside that range gives 0.
    int number, chapter;
  } cases[] = {{-1, 0}, {0, 10}, {1, 1}, {5, 5}, {10, 10}, {11, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CSortBluePrintScreen::CheatChapter(c.number), c.chapter) << c.number;
  }
}

TEST_F(FloorPlanTest, ACheatChapterLeavesWithBackAndIsConsumed) {
  for (const auto& [digit, chapter] : {std::pair{0, 10.0f}, std::pair{5, 5.0f}}) {
    // The pass before left the player in the cheat's chapter, and only the plan of chapter 1 is
    // defined here.
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 1.0f;
    DefinePlan();
    ClearLogs();
    OpenPlan();
    // The plan has to be idle before the digit is pending; a single frame is then enough to act on
    // it.
    Frames(5);
    PendCheat(digit);
    Frames(1);
    EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_CHAPTER), chapter);
    EXPECT_THAT(CommandsOnly(), ElementsAre("SortBluePrintScreen back"));
    // -1 means that no number is pending, so the plan has taken the digit and it cannot act again
    // on the next screen.
    EXPECT_EQ(GetCheat()->TakePendingNumber(), -1);
    Manager().DestroyAllScreens();
  }
}

TEST_F(FloorPlanTest, StarsPiggyBankAndTheOpeningSounds) {
  Layout& plan = DefinePlan();
  Layout& stars = DefineLayout("progress_map.sort_stars");
  for (int room = 1; room <= 10; ++room) {
    // Ten star animations sit in one layout, each with a part for every rating from 0 to 5, so the
    // part played tells the rating shown.
    Layout& one = DefineLayout("progress_map.stars_" + std::to_string(room), false);
    for (int rating = 0; rating <= 5; ++rating) {
      one.Part("rating_" + std::to_string(rating), 0.0f, kShowEnd);
    }
    AddHost(*stars.objects, "_item_room_stars_" + std::to_string(room), 0.0f, 0.0f,
            "progress_map.stars_" + std::to_string(room));
  }
  THolder<HGENS::CAnimationData> pig = DefineAt("progress_map.pig");
  THolder<HGENS::CAnimationData> money = DefineAt("progress_map.money");
  AddText(*money, "_text");
  AddText(*money, "_text2");
  // The hosts are nested, money inside the pig and the pig inside the plan, which is why
  // HostedFor() is called twice further down.
  AddHost(*pig, "_item_money", 0.0f, 0.0f, "progress_map.money");
  AddHost(*plan.objects, "_item_pig", 0.0f, 0.0f, "progress_map.pig");
  // Counts are given for two chapters only; the other eight rooms must read as rating 0.
  GetCurrentPlayer().chapterStarCounts = {3, 5};
  GetCurrentPlayer().GetNumVar(PNV_MONEY) = 120.0f;
  Manager();
  // The sound has to be playing already, or the count of 0 at the end would prove nothing.
  HGENS::CGameSound::GetInstance()->Play("ambient loop", 0, 0.0f, 0.0f, 0.0f, -1);
  // The property names the sound to stop; the plan stops it and empties the property.
  properties->Value(CSortBluePrintScreen::kAmbientProperty) = u"ambient loop";

  OpenPlan();
  ASSERT_TRUE(Plan()->GetStars());
  EXPECT_EQ(Plan()->GetStars()->GetPosition().x, 400.0f);
  EXPECT_EQ(Plan()->GetStars()->GetPosition().y, 300.0f);
  Lines ratings;
  for (int room = 1; room <= 10; ++room) {
    const Lines played = PartsOf("stars_" + std::to_string(room));
    // The last part played is the rating on show. An empty list is caught first, because back() on
    // it is undefined.
    ratings.push_back(played.empty() ? "(none)"
                                     : played.back().substr(played.back().find(' ') + 1));
  }
  EXPECT_THAT(ratings, ElementsAre("rating_3", "rating_5", "rating_0", "rating_0", "rating_0",
                                   "rating_0", "rating_0", "rating_0", "rating_0", "rating_0"));
  const IAnimationPtr moneyShown =
      HostedFor(HostedFor(Plan()->GetAnimation(), "_item_pig"), "_item_money");
  EXPECT_EQ(TextOf(moneyShown, "_text"), "$120");
  EXPECT_EQ(TextOf(moneyShown, "_text2"), "$120");

  Frames(2);
  EXPECT_EQ(CountSound(CSortBluePrintScreen::kOpenSound), 1u);
  EXPECT_EQ(HGENS::CGameSound::GetInstance()->GetInstanceCount("ambient loop"), 0);
  EXPECT_EQ(properties->GetString(CSortBluePrintScreen::kAmbientProperty), u"");
}

TEST_F(FloorPlanTest, GoingOnNeedsEveryRequiredItemOfTheStagesSoFar) {
  // The items are added up over the stages and not checked one by one: 20 + 4 = 24 meets the 12 +
  // 12 required, while 12 + 11 = 23 does not. With no stage yet nothing is required, so going on
  // is open.
  const struct {
    const char* name;
    float progress, restart;
    int found1, found2;
    bool shown;
  } cases[] = {
      {"no stage yet", 0.0f, 0.0f, 0, 0, true},
      {"all found", 2.0f, 0.0f, 12, 12, true},
      {"one short", 2.0f, 0.0f, 12, 11, false},
      {"more than asked", 2.0f, 0.0f, 20, 4, true},
      {"a fresh start resets", 2.0f, 1.0f, 12, 12, false},
  };
  LoadChapter(2);
  DefinePlan();
  DefineLayout("progress_map.yard");
  for (const auto& c : cases) {
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = c.progress;
    GetCurrentPlayer().GetNumVar(PNV_SORT_RESTORE) = c.restart;
    // Written again in every pass, because a fresh start clears what was found.
    Stage(1).value3 = c.found1;
    Stage(2).value3 = c.found2;
    OpenPlan();
    EXPECT_EQ(Shown("room_15"), c.shown) << c.name;
    EXPECT_EQ(InScene(kScreen, "yard").size(), c.shown ? 1u : 0u) << c.name;
    // Only the marker placed in the scene is counted here; the four hosted in the plan are not, or
    // the count would never be 1 or 0.
    EXPECT_EQ(InScene(kScreen, "play_marker").size(), c.shown ? 1u : 0u) << c.name;
    Manager().DestroyAllScreens();
  }
}

// Sets up one stage of chapter 1 and its plan. Whether the attic has a transition is left to each
// test.
class FloorPlanTransitionTest : public FloorPlanTest {
 protected:
  void SetUp() override {
    FloorPlanTest::SetUp();
    if (HasFatalFailure()) return;
    LoadChapter(1);
    DefinePlan();
  }
};

TEST_F(FloorPlanTransitionTest, TheAreaIsEnteredOnceItsTransitionHasPlayed) {
  // Longer than the hide and show that follow the click.
  DefineLayout("progress_map.attic_transition_1", false).Part("all", 0.0f, 2000.0f);
  OpenPlan();
  long stopped = 0;
  const long f = LastFrame();
  // The pointer is on the centre of room_13, which leads to the attic. The callback keeps the
  // first frame in which the transition is seen stopped; 0 means not yet.
  Run("1 mouse 150 320\n6 button down 1\n7 button up 1\n", 30, [&](long n) {
    const IAnimationPtr& transition = Plan()->GetTransition();
    if (!stopped && transition && transition->IsStopped()) stopped = n;
  });
  EXPECT_FALSE(Shown("room_13_foto"));
  EXPECT_TRUE(Plan()->IsTransitionRequested(0));
  ASSERT_TRUE(Plan()->GetTransition());
  EXPECT_EQ(Plan()->GetTransition()->GetPosition().x, 400.0f);
  // Without a stop the frame expected for the second command would be meaningless.
  ASSERT_GT(stopped, 0);
  EXPECT_EQ(CountSound(CSortBluePrintScreen::kEnterSound), 1u);
  const Lines commands = Commands();
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[0], At(f, 7) + " SortBluePrintScreen attic_transition");
  // The plan notices the stop in its next update, one frame after the callback has seen it.
  EXPECT_EQ(commands[1], At(f, stopped + 1) + " SortBluePrintScreen room_attic");
  // The command may be repeated while the plan is still open, but no other command may follow.
  for (size_t i = 1; i < commands.size(); ++i) {
    EXPECT_THAT(commands[i], ::testing::EndsWith("room_attic"));
  }
}

// The transition's layout is not defined here. Both commands are still sent, in the same order,
// and the sound still plays, but the wait between them is gone.
TEST_F(FloorPlanTransitionTest, WithoutItsTransitionTheAreaIsEnteredAtOnce) {
  OpenPlan();
  const long f = LastFrame();
  Run("1 mouse 150 320\n6 button down 1\n7 button up 1\n", 12);
  EXPECT_FALSE(Shown("room_13_foto"));
  EXPECT_EQ(CountSound(CSortBluePrintScreen::kEnterSound), 1u);
  // The two lines below index the list, so its size is checked first.
  ASSERT_GE(Commands().size(), 2u);
  EXPECT_EQ(Commands()[0], At(f, 7) + " SortBluePrintScreen attic_transition");
  EXPECT_EQ(Commands()[1], At(f, 7) + " SortBluePrintScreen room_attic") << "the click's frame";
}

TEST_F(FloorPlanTest, TheTutorialsAreShownOnceEach) {
  // 3 items of 12 bring only the plan's tutorial. With all 12 found the player can go on to the
  // sale, and its introduction follows as a second opening.
  const struct {
    float progress;
    int found;
    Lines shown;
    size_t openings;
  } cases[] = {
      {1.0f, 3, {"sort_plan"}, 1},
      {1.0f, 12, {"sort_plan", "sell_intro"}, 2},
  };
  LoadChapter(1);
  DefinePlan();
  for (const auto& c : cases) {
    // A new record forgets the tutorials already shown, so each case starts with none. It also
    // drops the fixture's chapter, progress and tutorial switch, which are therefore set again.
    GetCurrentPlayer() = CPlayerRecord();
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER) = 1.0f;
    GetCurrentPlayer().GetNumVar(PNV_CHAPTER_PROGRESS) = c.progress;
    GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
    Stage(1).value3 = c.found;
    ClearLogs();
    OpenPlan();
    // One round more than the largest number of tutorials expected, so that an unwanted further
    // one would show up in the openings.
    for (int round = 0; round < 3; ++round) {
      Frames(5);
      if (TopName() == "TutorialScreen") CloseStub("TutorialScreen");
    }
    Frames(5);
    EXPECT_EQ(TopName(), kScreen);
    EXPECT_EQ(GetCurrentPlayer().shownTutorials, c.shown);
    Lines openings;
    for (const std::string& line : Stubs()) {
      if (line.find("TutorialScreen init") != std::string::npos) openings.push_back(line);
    }
    EXPECT_EQ(openings.size(), c.openings);
    EXPECT_THAT(openings, ::testing::Each(::testing::EndsWith("Tutorial.tutorial_none")));
    Manager().DestroyAllScreens();
  }
}

TEST_F(FloorPlanTest, TutorialsOffShowNothing) {
  LoadChapter(1);
  DefinePlan();
  OpenPlan();
  // Runs past the first idle update in frame 5, by which time a tutorial would have been queued or
  // opened.
  Frames(8);
  EXPECT_THAT(Stubs(), IsEmpty());
  EXPECT_THAT(g_TutorialQueue, IsEmpty());
}

TEST_F(FloorPlanTest, EnteringARoomButtonPlaysTheHoverSound) {
  LoadChapter(1);
  DefinePlan();
  OpenPlan();
  // room_9, rest, room_11, room_9; then the photo and off any button.
  Run("5 mouse 150 120\n8 mouse 350 120\n10 mouse 150 120\n12 mouse 150 170\n14 mouse 400 400\n",
      16);
  // Only entering a room button counts: room_9, room_11 and room_9 again make 3. Resting on one
  // adds nothing, and neither does the photo at (150, 170).
  EXPECT_EQ(CountSound(CSortBluePrintScreen::kHoverSound), 3u);
  EXPECT_EQ(Plan()->GetHoveredRoom(), "");
}

// The reset works on the player's record alone, so no plan, layout or sound is set up.
class ResetChapterTest : public ScreensTest {};

TEST_F(ResetChapterTest, AFreshStartClearsTheStagesPlayedSoFar) {
  AllowSaves();
  // A progress of 2.5 is cut to 2 whole stages.
  const struct {
    float progress;
    size_t cleared;  // stages 1 .. cleared are reset
  } cases[] = {{3.0f, 3}, {0.0f, 0}, {2.5f, 2}};
  for (const auto& c : cases) {
    GetCurrentPlayer() = CPlayerRecord();
    // The reference is to the current player itself, so it sees what the reset changes.
    CPlayerRecord& player = GetCurrentPlayer();
    player.GetNumVar(PNV_CHAPTER) = 2.0f;
    player.GetNumVar(PNV_CHAPTER_PROGRESS) = c.progress;
    player.GetNumVar(PNV_HINTS) = 1.0f;
    // Four stages are filled, one more than the largest progress, so each case also has a stage
    // that must stay as it was.
    for (int stage = 1; stage <= 4; ++stage) {
      CPlayerStageRecord& record = player.GetStageRecord("Stage2_" + std::to_string(stage));
      record.value1 = 2;
      record.value2 = 300.0f;
      record.value3 = 9;
      record.value4 = 80.0f;
      record.value8 = 500.0f;
      record.links = {CStageLinkEntry{true, 4, "test.cup"}};
      record.textListB = {"test.cup"};
    }
    saves = 0;
    ResetSortChapterResults();
    EXPECT_EQ(saves, 1);
    // The hints go back to 5 only if at least one stage was cleared; with a progress of 0 they
    // keep the 1 set above, though the save still happens.
    EXPECT_EQ(player.GetNumVar(PNV_HINTS), c.cleared > 0 ? 5.0f : 1.0f);
    for (int stage = 1; stage <= 4; ++stage) {
      const CPlayerStageRecord& record = player.GetStageRecord("Stage2_" + std::to_string(stage));
      const bool cleared = static_cast<size_t>(stage) <= c.cleared;
      EXPECT_EQ(record.value3, cleared ? 0 : 9) << stage;
      EXPECT_EQ(record.value2, cleared ? 0.0f : 300.0f) << stage;
      EXPECT_EQ(record.value4, cleared ? 0.0f : 80.0f) << stage;
      EXPECT_EQ(record.links.empty(), cleared) << stage;
      EXPECT_EQ(record.textListB.empty(), cleared) << stage;
      EXPECT_EQ(record.value1, 2) << "helpers found stay";
      EXPECT_EQ(record.value8, 500.0f) << "the goal stays";
    }
  }
}

// The player starts without stage records and the reset makes the ones it clears, so a progress of
// a billion would make as many. Exactly 99 records, with "Stage3_99" among them, show that the
// limit itself is still included.
TEST_F(ResetChapterTest, ADamagedProgressMakesAtMostNinetyNineRecords) {
  AllowSaves();
  CPlayerRecord& player = GetCurrentPlayer();
  player.GetNumVar(PNV_CHAPTER) = 3.0f;
  player.GetNumVar(PNV_CHAPTER_PROGRESS) = 1e9f;
  ResetSortChapterResults();
  EXPECT_EQ(player.stageRecords.Size(), 99u);
  EXPECT_NE(player.stageRecords.Find("Stage3_99"), nullptr);
}

}  // namespace
