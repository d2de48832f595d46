// The decoration floor plan: its layout by chapter, the chapter's room
// unlocked 1500 ms into the idle phase, the rooms' looks, stars and
// highlights, the money, "next", the basement's choice, the arrow the
// decoration screen asks for, the tutorial pages and the cheat numbers.
#include "game/screens/decor_floor_plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

#include "framework/core/animation/object_animation.h"
#include "framework/services/controls/base_control.h"
#include "tests/game/modes/mode_fixture.h"
#include "tests/game/screens/decor_screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives the real floor plan screen over layouts built in SetUp, with stub screens standing where
// it would hand control on. A test sets the player's state, opens the plan through OpenPlan, steps
// it in frames of 125 ms and compares the logged parts, sounds, commands and saves with the frames
// they should fall in. Those expectations count from the frame of opening and rest on kFirstIdle
// and kUnlockFrame, so a change in step length or phase timing moves them together. Tests that
// open the plan several times destroy the screens between cases and reset whatever the next case
// reads.
constexpr char kPlan[] = "progress_map.main_decor";
constexpr char kScreen[] = "DecorBluePrintScreen";
// Room n's 60 x 60 button: its top-left corner at (RoomX(n), kRoomY).
constexpr float kRoomY = 200.0f;
// Rooms stand 75 apart and are 60 wide, so 15 pixels separate neighbours: room 1 starts at 20,
// room 2 at 95, room 10 at 695.
float RoomX(int room) { return 20.0f + 75.0f * static_cast<float>(room - 1); }
// The pointer on room n's button.
std::string Over(int room, int frame) {
  // Adding 30 to the corner gives the button's centre, so Over(2, 1) points at x = 95 + 30 = 125
  // in frame 1.
  return std::to_string(frame) + " mouse " + std::to_string(RoomX(room) + 30.0f) + " 230\n";
}
// The first idle update of a plan opened before a run, and the one in which
// 1500 ms of idle time have passed (twelve steps of 125 ms).
constexpr long kFirstIdle = 5;
// Frames 5 to 16 inclusive are twelve updates, hence 11 is added and not 12.
constexpr long kUnlockFrame = kFirstIdle + 11;

// Holds the plan's test layouts and the helpers that read back what a room played; player, log,
// save and stub handling come from the base fixture.
class DecorFloorPlanTest : public DecorScreensTest {
 protected:
  void SetUp() override {
    DecorScreensTest::SetUp();
    UseSounds({CDecorBluePrintScreen::kOpenSound, CDecorBluePrintScreen::kUnlockSound});
    Register(kScreen, &CDecorBluePrintScreen::Create);
    // The stubs log their opening and the commands they leave with, which lets a test check what
    // the plan hands over without running the real screens.
    for (const char* stub : {"TutorialScreen", CDecorBluePrintScreen::kChoiceScreen, "Next"}) {
      UseStub(stub);
    }
    AllowSaves();
    DefinePieces();
    DefinePlan(kPlan);
    // From chapter 10 on the screen picks this layout by itself, so it needs the same buttons and
    // pictures as the normal plan.
    DefinePlan(CDecorBluePrintScreen::kEndLayout);
    Player().GetNumVar(PNV_CHAPTER) = 1.0f;
    // Tutorials are off by default so that no page covers the plan in the middle of a timing test;
    // the tutorial test switches them on.
    Player().GetNumVar(PNV_TUTORIALS) = 0.0f;
  }
  void TearDown() override {
    // Cleared while the base fixture is still up, so that an arrow requested by one test does not
    // stay set after it.
    properties->Value(CDecorBluePrintScreen::kArrowProperty).clear();
    DecorScreensTest::TearDown();
  }

  // Per room: its look ("room<n>.lock_unlock", logged as "look_<n>"), its
  // stars ("progress_map.stars_<n>") and its highlight; the arrow, the
  // back-move and the piggy bank with its money texts.
  void DefinePieces() {
    for (int room = 1; room <= CDecorBluePrintScreen::kRoomCount; ++room) {
      const std::string n = std::to_string(room);
      // The parts do not overlap, so a logged name tells which look was played. "open" is the long
      // one, 250 ms or two steps, because the tests time what happens after it ends.
      DefineLayout("room" + n + ".lock_unlock", false)
          .LogAs("look_" + n)
          .Part("lock", 0.0f, 50.0f)
          .Part("open_new", 100.0f, 150.0f)
          .Part("unlock", 200.0f, 250.0f)
          .Part("open", 300.0f, 550.0f);
      // One part per star count, at 100 ms intervals: three stars are "rating_3", from 300 to 350
      // ms.
      Layout& stars = DefineLayout("progress_map.stars_" + n, false);
      for (int count = 0; count <= 5; ++count) {
        const float start = 100.0f * static_cast<float>(count);
        stars.Part("rating_" + std::to_string(count), start, start + 50.0f);
      }
      DefineLayout("progress_map.room_" + n + "_play");
    }
    DefineSpriteAt("Tutorial.arrow", 10, 10);
    DefineLayout("progress_map.back_move", false).Part("_show", 0.0f, backMoveMs);
    // The pig hosts the money animation by name, which is why it can be set up before that
    // animation is defined.
    THolder<HGENS::CAnimationData> pig = DefineAt("progress_map.pig");
    AddHost(*pig, "_item_money", 0.0f, 0.0f, "progress_map.money");
    THolder<HGENS::CAnimationData> money = DefineAt("progress_map.money");
    AddText(*money, "_text");
    AddText(*money, "_text2");
  }
  // Gives the layout at the path its room buttons, the pictures behind them, the command buttons
  // and the piggy bank. Running it for both plans lets the same helpers work whichever one the
  // screen shows.
  void DefinePlan(const std::string& path) {
    Layout& plan = DefineLayout(path);
    for (int room = 1; room <= CDecorBluePrintScreen::kRoomCount; ++room) {
      const std::string n = std::to_string(room);
      AddButton(plan, "progress_map", "room_" + n, RoomX(room), kRoomY, 60, 60);
      // One picture per room carries two children, the room's look and its stars, so both can
      // change independently of the button.
      THolder<controltest::BoxData> picture(
          new controltest::BoxData("_item_room_" + n + "_locked_unlocked", 0.0f, 0.0f));
      picture->AddChild("room" + n, "lock_unlock");
      picture->AddChild("progress_map", "stars_" + n);
      plan.objects->AddObjectData(THolder<IObjectData>(picture.Get()));
    }
    AddButton(plan, "progress_map", "next", 680.0f, 540.0f);
    AddButton(plan, "progress_map", "menu", 20.0f, 540.0f);
    AddButton(plan, "progress_map", "pause", 740.0f, 10.0f, 40, 30);
    AddHost(*plan.objects, "_item_pig", 0.0f, 0.0f, "progress_map.pig");
  }

  void OpenPlan() { Open(kScreen, kPlan); }
  CDecorBluePrintScreen* Plan() { return ScreenAs<CDecorBluePrintScreen>(kScreen); }
  CControlHolder Button(const std::string& name) { return Plan()->GetControl(name); }
  // The looks room n played, "<frame> <part>".
  Lines Looks(int room) const { return PartsOf("look_" + std::to_string(room)); }
  // The parts room n's look played, without frames.
  Lines LookParts(int room) const {
    Lines out;
    // Drops the frame number: "16 open" becomes "open". A line without a space would be kept
    // whole, since npos + 1 wraps to 0.
    for (const std::string& line : Looks(room)) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }
  // Types a cheat number as a player would. The word is typed just when cheats are not active yet,
  // so a second call in the same test sends the digit alone. The digit must be 0 to 9 to make a
  // single character.
  static void PendCheat(int digit) {
    if (!GetCheat()->IsActive()) {
      for (const char16_t* c = playtest::kCheatWord; *c; ++c) GetCheat()->OnChar(*c);
    }
    GetCheat()->OnChar(static_cast<char16_t>(u'0' + digit));
  }

  // Read when the back-move layout is defined in SetUp. Changing it later has no effect until the
  // test defines that layout again.
  float backMoveMs = 250.0f;
};

// OpenPlan asks for the normal layout in the three cases, so an end layout can come from nowhere
// but the screen's own choice. Chapters 9 and 10 fix the boundary from both sides.
TEST_F(DecorFloorPlanTest, FromTheBasementOnTheEndPlanReplacesTheFlowsLayout) {
  for (const auto& [chapter, layout] :
       {std::pair{9.0f, "main_decor"}, std::pair{10.0f, "main_decor_end"},
        std::pair{11.0f, "main_decor_end"}}) {
    SCOPED_TRACE(chapter);
    Player().GetNumVar(PNV_CHAPTER) = chapter;
    OpenPlan();
    ASSERT_TRUE(Screen(kScreen)->GetAnimation());
    EXPECT_STREQ(Screen(kScreen)->GetAnimation()->GetName(), layout);
    Manager().DestroyAllScreens();
  }
}

TEST_F(DecorFloorPlanTest, ANewPlayersRoomOpensAfter1500MsOfIdleTimeWithItsSoundAndOneSave) {
  OpenPlan();
  const long f = LastFrame();
  EXPECT_FALSE(Button("room_1")->IsVisible());
  EXPECT_THAT(Looks(1), ElementsAre(At(f, 0) + " lock"));
  // Stops after eleven idle updates, 1375 ms, one step short of the unlock.
  Run("", kUnlockFrame - 1);
  EXPECT_THAT(Player().unlocksShown, IsEmpty());
  EXPECT_EQ(saves, 0);
  Frames(1);
  EXPECT_THAT(Player().unlocksShown, ElementsAre("1"));
  EXPECT_EQ(saves, 1);
  // A save made before the room was recorded would also count as one; reading the file back proves
  // the order.
  EXPECT_THAT(PlayerInFile().unlocksShown, ElementsAre("1")) << "saved with the room";
  EXPECT_EQ(Looks(1).back(), At(f, kUnlockFrame) + " open");
  EXPECT_FALSE(Button("room_1")->IsVisible()) << "until the unlock has played";
  // "open" lasts 250 ms: the rooms are refreshed once it has stopped.
  Frames(2);
  EXPECT_FALSE(Button("room_1")->IsVisible());
  // The third frame after "open" began, frame 19: two steps play its 250 ms and this one finds it
  // stopped.
  Frames(1);
  EXPECT_EQ(Looks(1).back(), At(f, kUnlockFrame + 3) + " open_new");
  EXPECT_TRUE(Button("room_1")->IsVisible());
  EXPECT_TRUE(Button("room_1")->IsEnabled());
  EXPECT_FALSE(Button("room_2")->IsVisible());
  // Each sound starts in the frame after it was asked for.
  EXPECT_THAT(Sounds(), ElementsAre(At(f, 1) + " 14 floorplan open",
                                    At(f, kUnlockFrame + 1) + " 15 floorplan unlock"));
  // Another 2500 ms, enough for the 1500 ms to pass again if the unlock step could repeat.
  Frames(20);
  EXPECT_EQ(saves, 1);
}

// The room's unlock was shown on an earlier visit, so the look must be right from the opening and
// stay the only one played. A chapter that still has a room saves once even though nothing new
// opens; chapter 11 has no room and does not save.
TEST_F(DecorFloorPlanTest, LaterVisitsOnlySaveAndPastTheLastChapterNothingUnlocks) {
  const struct {
    float chapter;
    // The first list goes into unlocksShown, the second into decoratedRooms; a room in both shows
    // "unlock", one just unlocked shows "open_new".
    std::vector<std::string> unlocked, entered;
    const char* look;  // room 1's look from the start
    int saves;
  } cases[] = {
      {1.0f, {"1"}, {}, "open_new", 1},
      {1.0f, {"1"}, {"1"}, "unlock", 1},
      {11.0f, {"1"}, {"1"}, "unlock", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    ClearLogs();
    // The counter belongs to the fixture and would otherwise carry the previous case's save over.
    saves = 0;
    Player().GetNumVar(PNV_CHAPTER) = c.chapter;
    Player().unlocksShown = c.unlocked;
    Player().decoratedRooms = c.entered;
    OpenPlan();
    Run("", kUnlockFrame + 4);
    EXPECT_THAT(LookParts(1), ElementsAre(c.look));
    EXPECT_TRUE(Button("room_1")->IsVisible());
    EXPECT_EQ(Player().unlocksShown, c.unlocked);
    EXPECT_EQ(CountSound(CDecorBluePrintScreen::kUnlockSound), 0u);
    EXPECT_EQ(saves, c.saves);
    Manager().DestroyAllScreens();
  }
}

TEST_F(DecorFloorPlanTest, APlanLeftBefore1500MsLeavesTheRoomLocked) {
  ShowOnFinish("next", "Next");
  OpenPlan();
  // 1000 ms of idle time, then "next": the hide phase runs no idle step.
  Run("", kFirstIdle + 7);
  Plan()->ExitWithCommand("next", ZQ::HGENS::KC_FLOW_EXIT);
  // Six frames are 750 ms. Were they counted as idle time, the total would reach 1750 ms and the
  // room would unlock.
  Frames(6);
  EXPECT_EQ(TopName(), "Next");
  EXPECT_THAT(Player().unlocksShown, IsEmpty());
  EXPECT_EQ(saves, 0);
}

// The hints are read inside the command's handler, because a check after the run would also pass
// if the refill came too late.
TEST_F(DecorFloorPlanTest, NextRefillsTheHintsBeforeTheFlowSeesIt) {
  Player().GetNumVar(PNV_HINTS) = 1.0f;
  testsupport::Handler<THolder<IScreen>> flow;
  // Stays at -1 if the handler does not see "next", which no refill could be mistaken for.
  float hintsSeen = -1.0f;
  flow.fn = [&](THolder<IScreen> s) {
    if (s->GetExitCommand() == "next") hintsSeen = Player().GetNumVar(PNV_HINTS);
  };
  AddDelegate(Manager().GetScreenCommandEvent(), flow.Delegate());
  OpenPlan();
  Run("1 mouse 730 560\n7 button down 1\n8 button up 1\n", 10);
  // The handler captures locals by reference, so it is detached before they go out of scope.
  RemoveDelegate(Manager().GetScreenCommandEvent(), flow.Delegate());
  EXPECT_THAT(CommandsOnly(), ElementsAre("DecorBluePrintScreen next"));
  EXPECT_EQ(hintsSeen, CDecorBluePrintScreen::kHintRefill);
}

TEST_F(DecorFloorPlanTest, TheBasementOpensTheChoiceAndLeavesWithRoomBasementAfterIt) {
  ShowOnFinish(CDecorBluePrintScreen::kBasement, "Next");
  Player().GetNumVar(PNV_CHAPTER) = 10.0f;
  // The room counts as unlocked already, so its button is visible and can be clicked before the
  // 1500 ms are over.
  Player().unlocksShown = {"10"};
  OpenPlan();
  const long f = LastFrame();
  // Clicked in the fourth idle update.
  Run(Over(10, 1) + "7 button down 1\n8 button up 1\n", 8);
  EXPECT_EQ(TopName(), CDecorBluePrintScreen::kChoiceScreen);
  EXPECT_THAT(Stubs(), ElementsAre(At(f, 8) + " ChooseLastDecorRoomScreen init "
                                              "progress_map.basement_3way"));
  EXPECT_THAT(Commands(), ElementsAre(At(f, 8) + " DecorBluePrintScreen room_basement",
                                      At(f, 8) + " DecorBluePrintScreen room_basement"));
  // The choice made, the plan shows again and, once its unlock step is
  // done, issues the command in two idle frames and hides.
  ClearLogs();
  CloseStub(CDecorBluePrintScreen::kChoiceScreen);
  const long g = LastFrame();
  Run("", 20);
  EXPECT_EQ(TopName(), "Next");
  // The stub answers in its first idle update (g + 2) and goes in the
  // next frame, where the plan shows again; from its first idle update
  // (g + 7) eight more make up the 1500 ms.
  const long reissue = g + 7 + 7;
  // Idle time carries on across the choice: frames 5 to 8 before the click made 500 ms, and the
  // eight updates from g + 7 to g + 14 add the remaining 1000 ms.
  EXPECT_THAT(Commands(),
              ElementsAre(At(g, 2) + " ChooseLastDecorRoomScreen back",
                          std::to_string(reissue) + " DecorBluePrintScreen room_basement",
                          std::to_string(reissue + 1) + " DecorBluePrintScreen room_basement"));
  // The hide starts in the frame of the second command, not a frame later.
  EXPECT_THAT(PartsOf("main_decor_end"), Contains(std::to_string(reissue + 1) + " _hide"));
}

TEST_F(DecorFloorPlanTest, TheArrowAtNextWaitsForTheBackMoveAndGoesForGoodOnHover) {
  backMoveMs = 1000.0f;
  DefineLayout("progress_map.back_move", false).Part("_show", 0.0f, backMoveMs);
  // The request has to be in place before the plan opens, since the arrow is expected right after
  // opening.
  properties->SetInt(CDecorBluePrintScreen::kArrowProperty, 1);
  OpenPlan();
  const IAnimationPtr arrow = Plan()->GetTutorialArrow();
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->GetPosition().x, 680.0f);
  EXPECT_EQ(arrow->GetPosition().y, 540.0f);
  EXPECT_FLOAT_EQ(arrow->GetAngle(), std::numbers::pi_v<float> / 2.0f);
  EXPECT_FALSE(arrow->IsVisible());
  // The back-move plays 1000 ms from the plan's start.
  Frames(8);
  EXPECT_FALSE(arrow->IsVisible());
  EXPECT_TRUE(Plan()->GetBackMove());
  // The 1000 ms are used up by the eighth frame; the two extra frames let the screen notice the
  // end, drop the back-move and show the arrow.
  Frames(2);
  EXPECT_FALSE(Plan()->GetBackMove());
  EXPECT_TRUE(arrow->IsVisible());
  EXPECT_TRUE(arrow->GetScene());
  Run("1 mouse 700 560\n", 2);
  EXPECT_FALSE(arrow->GetScene()) << "out of the scene";
  // Further frames show that the arrow does not come back into the scene.
  Frames(2);
  EXPECT_FALSE(arrow->GetScene());
  Manager().DestroyAllScreens();
  EXPECT_EQ(properties->GetInt(CDecorBluePrintScreen::kArrowProperty), 0);
  // The text form is checked too: the property is set back to "0" and not left empty.
  EXPECT_EQ(properties->GetString(CDecorBluePrintScreen::kArrowProperty), u"0");
}

// Crosses the tutorial switch with the chapter and the last stage. With the switch off, the end
// page of chapter 10 is dropped but that of chapter 11 still opens.
TEST_F(DecorFloorPlanTest, TheTutorialPagesFollowTheSwitchButTheEndPageDoesNot) {
  const struct {
    float tutorials, chapter;
    const char* lastStage;
    std::vector<std::string> pages;
    long openedAt;  // the frame of the run the tutorial stub opens in; 0: none
  } cases[] = {
      // After the room's "open", which the unlock frame starts.
      {1.0f, 1.0f, "", {"decor_plan"}, kUnlockFrame + 3},
      {1.0f, 1.0f, "Stage10_6", {"decor_plan", "decor_end_2"}, kUnlockFrame + 3},
      {1.0f, 10.0f, "Stage10_7", {"decor_plan", "decor_end_2"}, kUnlockFrame},
      {0.0f, 1.0f, "Stage10_6", {}, 0},
      {0.0f, 11.0f, "Stage10_6", {"decor_end_22"}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tutorials) + " " + std::to_string(c.chapter) + " " + c.lastStage);
    ClearLogs();
    // The queue is global and the stub does not empty it, so pages from the previous case would be
    // counted again.
    g_TutorialQueue.clear();
    Player().shownTutorials.clear();
    // In chapter 10 the room is unlocked beforehand, so there is no "open" to wait for and the
    // page comes at the unlock frame itself, three frames sooner than in chapter 1.
    Player().unlocksShown = c.chapter == 10.0f ? std::vector<std::string>{"10"} : Lines{};
    Player().GetNumVar(PNV_TUTORIALS) = c.tutorials;
    Player().GetNumVar(PNV_CHAPTER) = c.chapter;
    Player().GetStrVar(PSV_LAST_STAGE) = c.lastStage;
    const long f = LastFrame();
    OpenPlan();
    Run("", kUnlockFrame + 3, [&](long n) {
      // Once the tutorial stub is on top the queue may be filled; up to then a queued page would
      // mean it was queued ahead of its screen.
      if (TopName() == "TutorialScreen") return;
      EXPECT_THAT(g_TutorialQueue, IsEmpty()) << "queued only with the screen opened, " << n;
    });
    Lines keys;
    for (const CTutorialMessage& message : g_TutorialQueue) {
      EXPECT_TRUE(message.points.empty());
      keys.push_back(message.key);
    }
    EXPECT_EQ(keys, c.pages);
    if (c.openedAt == 0) {
      EXPECT_THAT(Stubs(), IsEmpty());
    } else {
      // -1 stands for a page opened together with the plan, which is offset 0; 0 itself is already
      // taken for no page.
      const long at = c.openedAt < 0 ? 0 : c.openedAt;
      EXPECT_THAT(Stubs(), ElementsAre(At(f, at) + " TutorialScreen init Tutorial.tutorial_none"));
    }
    Manager().DestroyAllScreens();
  }
}

// Both numbers are entered long before the 1500 ms have passed, so whatever unlocks here comes
// from the cheat and not from the idle timer.
TEST_F(DecorFloorPlanTest, CheatOneUnlocksEveryRoomCheatTwoIsOnlyConsumed) {
  Player().unlocksShown = {"1"};
  Player().GetNumVar(PNV_CHAPTER) = 3.5f;
  OpenPlan();
  Frames(kFirstIdle);
  PendCheat(2);
  Frames(1);
  // -1 means no number is waiting: the plan took the 2 although it does nothing with it.
  EXPECT_EQ(GetCheat()->TakePendingNumber(), -1) << "consumed";
  EXPECT_THAT(Player().unlocksShown, ElementsAre("1"));
  EXPECT_EQ(saves, 0);

  PendCheat(1);
  Frames(1);
  EXPECT_THAT(Player().unlocksShown,
              ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10"));
  // Ten saves for nine new rooms: room 1 is saved again but not listed twice.
  EXPECT_EQ(saves, 10);
  EXPECT_EQ(Player().GetNumVar(PNV_CHAPTER), 3.0f) << "the chapter's whole part kept";
  for (int room = 1; room <= CDecorBluePrintScreen::kRoomCount; ++room) {
    EXPECT_TRUE(Button("room_" + std::to_string(room))->IsVisible()) << room;
  }
  // The cheat does not wait for "open" to finish; room 2 goes from "lock" through "open" to
  // "open_new" within the one frame.
  EXPECT_EQ(LookParts(1).back(), "open_new");
  EXPECT_THAT(LookParts(2), ElementsAre("lock", "open", "open_new"));
  // Sounds start a frame after they are asked for.
  Frames(1);
  EXPECT_GE(CountSound(CDecorBluePrintScreen::kUnlockSound), 1u);
}

TEST_F(DecorFloorPlanTest, StarsMoneyAndTheHoverHighlights) {
  // Two counts for ten rooms: rooms 3 to 10 have no entry and must show "rating_0".
  Player().chapterStarCounts = {3, 5};
  // The fraction tells rounding from truncation: 120.6 must read $121, not $120.
  Player().GetNumVar(PNV_MONEY) = 120.6f;
  Player().unlocksShown = {"1", "2", "3"};
  Player().GetNumVar(PNV_CHAPTER) = 2.0f;
  OpenPlan();
  const long f = LastFrame();
  const Lines expected = {"rating_3", "rating_5", "rating_0", "rating_0", "rating_0",
                          "rating_0", "rating_0", "rating_0", "rating_0", "rating_0"};
  for (int room = 1; room <= CDecorBluePrintScreen::kRoomCount; ++room) {
    EXPECT_THAT(PartsOf("stars_" + std::to_string(room)),
                ElementsAre(At(f, 0) + " " + expected[static_cast<size_t>(room - 1)]))
        << room;
  }
  // The money sits two hosts deep, inside the pig that the plan hosts.
  const IAnimationPtr pig = HGENS::FindHostedAnimation(Plan()->GetAnimation(), "_item_pig");
  const IAnimationPtr money = HGENS::FindHostedAnimation(pig, "_item_money");
  EXPECT_EQ(TextOf(money, "_text"), "$121");
  EXPECT_EQ(TextOf(money, "_text2"), "$121");

  // Highlights wait for the unlock step; then room 2, then room 3.
  // "_show" plays 250 ms, its end seen three frames after it began.
  Run(Over(2, 1), kUnlockFrame + 3);
  const auto& highlights = Plan()->GetRoomHighlights();
  // Eleven entries for ten rooms: index 0 stays empty so that the index is the room's number.
  ASSERT_EQ(highlights.size(), 11u);
  EXPECT_FALSE(highlights[0]);
  EXPECT_TRUE(highlights[2]->IsVisible());
  EXPECT_THAT(PartsOf("room_2_play"),
              ElementsAre(At(f, kUnlockFrame) + " _show", At(f, kUnlockFrame + 3) + " _idle"));
  ClearLogs();
  const long g = LastFrame();
  // Moving straight from room 2 to room 3 must start the one's "_hide" and the other's "_show" in
  // the same frame.
  Run(Over(3, 1), 4);
  EXPECT_FALSE(highlights[2]->IsVisible());
  EXPECT_TRUE(highlights[3]->IsVisible());
  EXPECT_THAT(PartsOf("room_2_play"), ElementsAre(At(g, 1) + " _hide"));
  EXPECT_THAT(PartsOf("room_3_play"), ElementsAre(At(g, 1) + " _show", At(g, 4) + " _idle"));
  // A locked room's button is hidden: it never lights up.
  Run(Over(4, 1), 2);
  EXPECT_FALSE(highlights[4]->IsVisible());
}

}  // namespace
