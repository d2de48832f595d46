// The basement's choice over the floor plan: the stage keys stored, its two
// one-time tutorial pages, the choice repeated after the page, and what a
// changed choice sells back of the room chosen before.
#include "game/screens/choose_last_room_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/screens/decor_screens_fixture.h"

namespace {

using namespace screenstest;
using ::testing::IsEmpty;

constexpr char kScreen[] = "ChooseLastDecorRoomScreen";
constexpr char kLayout[] = "progress_map.basement_3way";
// Room n's button: its top-left corner at (100 + 200 (n - 1), 300).
std::string Click(int room, int frame) {
  const int x = 150 + 200 * (room - 1);
  return std::to_string(frame) + " mouse " + std::to_string(x) + " 320\n" +
         std::to_string(frame + 1) + " button down 1\n" + std::to_string(frame + 2) +
         " button up 1\n";
}

CLevelObjectRecord Piece(const std::string& name, int kind = 5) {
  CLevelObjectRecord object;
  object.name = name;
  object.kind = kind;
  return object;
}
CStageObjectEntry Placed(const std::string& name) {
  CStageObjectEntry entry;
  entry.name = name;
  return entry;
}

class ChooseLastRoomTest : public DecorScreensTest {
 protected:
  void SetUp() override {
    DecorScreensTest::SetUp();
    Register(kScreen, &CChooseLastDecorRoomScreen::Create);
    UseStub("TutorialScreen");
    UseStub("Plan");
    AllowSaves();
    Layout& layout = DefineLayout(kLayout);
    for (int room = 1; room <= 3; ++room) {
      AddButton(layout, "progress_map", "room_" + std::to_string(room),
                100.0f + 200.0f * static_cast<float>(room - 1), 300.0f);
    }
    // The basement "Stage10_5" lists its sofa twice; "decor.unpriced" has
    // no library record; its lamp stands there from the start and its
    // cupboard is fixed.
    CLevelRecord basement;
    basement.stageKey = "Stage10_5";
    basement.objects = {Piece("decor.sofa"),    Piece("decor.table"),
                        Piece("decor.sofa"),    Piece("decor.unpriced"),
                        Piece("decor.lamp", 0), Piece("decor.cupboard", 4)};
    CLevelRecord other = basement;
    other.stageKey = "Stage10_6";
    CLevelRecord third = basement;
    third.stageKey = "Stage10_7";
    LoadLevels({basement, other, third});
    CLibRecord sofa;
    sofa.name = "decor.sofa";
    sofa.price = 150.0f;
    CLibRecord table;
    table.name = "decor.table";
    table.price = 80.0f;
    CLibRecord lamp;
    lamp.name = "decor.lamp";
    lamp.price = 30.0f;
    CLibRecord cupboard;
    cupboard.name = "decor.cupboard";
    cupboard.price = 40.0f;
    LoadLibrary({sofa, table, lamp, cupboard});
    Player().GetNumVar(PNV_TUTORIALS) = 0.0f;
    Player().GetNumVar(PNV_MONEY) = 20.0f;
    Open("Plan", "");
    ClearLogs();
  }
  void OpenChoice() { OpenOver(kScreen, kLayout); }
  CChooseLastDecorRoomScreen* Choice() { return ScreenAs<CChooseLastDecorRoomScreen>(kScreen); }
  static void SeenBoth() {
    Player().shownTutorials = {CChooseLastDecorRoomScreen::kIntroTutorial,
                               CChooseLastDecorRoomScreen::kChoiceTutorial};
  }
  // The "Stage10_5" room furnished, chosen before.
  static void FurnishedBasement(const std::vector<std::string>& placed) {
    Player().GetStrVar(PSV_LAST_ROOM_CHOICE) = "Stage10_5";
    CPlayerStageRecord& room = Player().GetStageRecord("Stage10_5");
    room.firstText = "floor_2";
    room.secondText = "wall_3";
    room.objects.clear();
    for (const std::string& name : placed) room.objects.push_back(Placed(name));
  }
};

TEST_F(ChooseLastRoomTest, TheFirstChoiceShowsBothPagesThenClosesWithBack) {
  OpenChoice();
  const long f = LastFrame();
  // The first idle update opens "decor_end_1", tutorials off as they are.
  Frames(5);
  EXPECT_EQ(TopName(), "TutorialScreen");
  EXPECT_THAT(Stubs(), ElementsAre(At(f, 5) + " TutorialScreen init Tutorial.tutorial_none"));
  ASSERT_EQ(g_TutorialQueue.size(), 1u);
  EXPECT_EQ(g_TutorialQueue.front().key, "decor_end_1");
  CloseStub("TutorialScreen");
  Frames(3);
  ASSERT_EQ(TopName(), kScreen);
  EXPECT_THAT(PartsOf("basement_3way"),
              ElementsAre(At(f, 0) + " _show", At(f, 4) + " _idle", At(f, 8) + " _idle"))
      << "back at once, no second show";

  ClearLogs();
  const long g = LastFrame();
  Run(Click(2, 1), 3);  // the button hovered in frame 1, pressed and released
  EXPECT_EQ(Player().GetStrVar(PSV_LAST_ROOM_CHOICE), "Stage10_5");
  EXPECT_EQ(Player().GetStrVar(PSV_DECOR_ROOM), "Stage10_5");
  EXPECT_EQ(TopName(), "TutorialScreen");
  ASSERT_EQ(g_TutorialQueue.size(), 1u);
  EXPECT_EQ(g_TutorialQueue.front().key, "decor_basement");
  EXPECT_THAT(Commands(), ElementsAre(At(g, 3) + " ChooseLastDecorRoomScreen room_2"));

  // After the page the choice comes again: nothing to sell, and "back".
  ClearLogs();
  CloseStub("TutorialScreen");
  Run("", 8);
  EXPECT_THAT(CommandsOnly(), ElementsAre("TutorialScreen back", "ChooseLastDecorRoomScreen back",
                                          "ChooseLastDecorRoomScreen back"));
  EXPECT_THAT(PartsOf("basement_3way"), ::testing::Contains(::testing::EndsWith(" _hide")));
  EXPECT_EQ(TopName(), "Plan");
  EXPECT_EQ(Player().GetNumVar(PNV_MONEY), 20.0f);
  EXPECT_EQ(saves, 0);
}

TEST_F(ChooseLastRoomTest, TheSameChoiceAgainSellsNothingAndClosesAtOnce) {
  SeenBoth();
  FurnishedBasement({"decor.sofa", "decor.table"});
  OpenChoice();
  Frames(5);
  Run(Click(2, 1), 8);
  EXPECT_THAT(CommandsOnly(),
              ElementsAre("ChooseLastDecorRoomScreen back", "ChooseLastDecorRoomScreen back"))
      << "the room's command never reaches the flow";
  EXPECT_THAT(Stubs(), IsEmpty());
  EXPECT_EQ(TopName(), "Plan");
  EXPECT_EQ(Player().GetNumVar(PNV_MONEY), 20.0f);
  EXPECT_EQ(Player().GetStageRecord("Stage10_5").objects.size(), 2u);
  EXPECT_EQ(saves, 0);
}

TEST_F(ChooseLastRoomTest, AChangedChoiceSellsBackTheRoomChosenBefore) {
  const struct {
    const char* oldKey;
    std::vector<std::string> placed;
    float refund;
    bool emptied;
  } cases[] = {
      {"Stage10_5", {"decor.sofa", "decor.table"}, 230.0f, true},
      // Listed twice in the level, placed once: paid once.
      {"Stage10_5", {"decor.sofa"}, 150.0f, true},
      {"Stage10_5", {"decor.unpriced"}, 0.0f, true},
      // Not among the level's objects: nothing for it.
      {"Stage10_5", {"decor.vase", "decor.table"}, 80.0f, true},
      // Saved with the placed pieces, never bought: nothing for them.
      {"Stage10_5", {"decor.lamp", "decor.cupboard", "decor.sofa"}, 150.0f, true},
      {"Stage10_5", {}, 0.0f, false},
      // A key of another chapter is never sold back.
      {"Stage3_2", {"decor.sofa"}, 0.0f, false},
  };
  SeenBoth();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.oldKey) + " " + std::to_string(c.placed.size()));
    saves = 0;
    Player().GetNumVar(PNV_MONEY) = 20.0f;
    FurnishedBasement(c.placed);
    Player().GetStageRecord("Stage3_2") = Player().GetStageRecord("Stage10_5");
    Player().GetStrVar(PSV_LAST_ROOM_CHOICE) = c.oldKey;
    OpenChoice();
    Choice()->ExitWithCommand("room_1", ZQ::HGENS::KC_FLOW_EXIT);
    EXPECT_EQ(Player().GetStrVar(PSV_LAST_ROOM_CHOICE), "Stage10_6");
    EXPECT_EQ(Player().GetStrVar(PSV_DECOR_ROOM), "Stage10_6");
    EXPECT_FLOAT_EQ(Player().GetNumVar(PNV_MONEY), 20.0f + c.refund);
    const CPlayerStageRecord& room = Player().GetStageRecord(c.oldKey);
    EXPECT_EQ(room.objects.empty(), c.emptied || c.placed.empty());
    EXPECT_EQ(room.firstText.empty(), c.emptied);
    EXPECT_EQ(room.secondText.empty(), c.emptied);
    EXPECT_EQ(saves, c.emptied ? 1 : 0);
    if (c.emptied) {
      CPlayerRecord saved = PlayerInFile();
      EXPECT_FLOAT_EQ(saved.GetNumVar(PNV_MONEY), 20.0f + c.refund);
      EXPECT_EQ(saved.GetStrVar(PSV_LAST_ROOM_CHOICE), "Stage10_6");
      EXPECT_TRUE(saved.GetStageRecord(c.oldKey).objects.empty());
    }
    Manager().DestroyScreen(kScreen);
  }
}

}  // namespace
