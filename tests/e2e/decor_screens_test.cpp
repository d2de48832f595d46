// The decoration game in the real program on the sample, headless: a copy
// of the sample whose level data names a test level and whose settings hold
// a first-chapter player with the attic to decorate, so the flow starts at
// the decoration floor plan. The scripted player waits for the attic's room
// to unlock, enters it, reads the welcome page and the goal card, buys the
// table and puts it in the room, declares the room done and is back at the
// plan, then closes the window with "yes" to the exit question. Other runs
// meet the whole goal, and set pieces of the furniture's other placement
// types where those allow (and once where they do not).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/data/level_data.h"
#include "game/core/data/profile_store.h"
#include "tests/e2e/sample_run.h"
#include "tools/lib/game_data_files.h"

namespace {

using e2e::SampleRun;

constexpr char kRoom[] = "Stage1_5";
constexpr float kStartMoney = 500.0f;
constexpr float kTablePrice = 10.0f;

// At a 20 ms step. The plan's room unlocks 1500 ms into its idle phase; its
// button is then clicked. The welcome page's OK, the goal card's continue,
// the first category (already chosen) and the table's button in the
// catalogue (its price label), then a place on the floor.
const std::string kEnterAndPlaceTable =
    "130 mouse 100 130\n135 button down 1\n137 button up 1\n"                      // room 1
    "210 mouse 400 240\n212 button down 1\n214 button up 1\n"                      // welcome page
    "310 mouse 400 390\n312 button down 1\n314 button up 1\n"                      // goal card
    "360 mouse 232 95\n362 button down 1\n364 button up 1\n"                       // furniture
    "410 mouse 549 562\n412 button down 1\n414 button up 1\n"                      // the table
    "430 mouse 500 450\n440 mouse 420 440\n445 button down 1\n447 button up 1\n";  // placed
// The window closed at `frame` and the exit question answered "yes".
std::string CloseAt(int frame) {
  return std::to_string(frame) + " close\n" + std::to_string(frame + 45) + " keydown 0x0D\n" +
         std::to_string(frame + 47) + " keyup 0x0D\n";
}

// "done" with the table alone.
const std::string kTableAndDone =
    kEnterAndPlaceTable + "480 mouse 75 450\n482 button down 1\n484 button up 1\n" + CloseAt(620);
constexpr int kAnswerFrame = 665;
constexpr int kFrames = 800;

// The rest of the goal: the sofa beside the table (a first click closes the
// table's item menu), the vase on the table, the picture on the left wall,
// the red floor. Then the goal button, met by now, the completion card's
// continue, "done", and the finished room's note.
const std::string kWholeGoal =
    kEnterAndPlaceTable +
    "470 mouse 470 555\n475 mouse 480 562\n480 button down 1\n482 button up 1\n"  // sofa
    "490 mouse 400 450\n500 mouse 320 440\n505 button down 1\n507 button up 1\n"
    "525 mouse 384 95\n530 mouse 394 95\n532 button down 1\n534 button up 1\n"  // small things
    "540 button down 1\n542 button up 1\n"
    "555 mouse 475 558\n560 mouse 480 562\n562 button down 1\n564 button up 1\n"  // vase
    "580 mouse 440 430\n590 mouse 405 430\n595 button down 1\n597 button up 1\n"
    "615 mouse 546 95\n620 mouse 556 95\n622 button down 1\n624 button up 1\n"  // walls
    "630 button down 1\n632 button up 1\n"
    "645 mouse 441 558\n650 mouse 446 562\n652 button down 1\n654 button up 1\n"  // picture
    "670 mouse 320 320\n680 mouse 300 320\n685 button down 1\n687 button up 1\n"
    "705 mouse 708 95\n710 mouse 718 95\n712 button down 1\n714 button up 1\n"  // floors
    "720 button down 1\n722 button up 1\n"
    "735 mouse 475 558\n740 mouse 480 562\n742 button down 1\n744 button up 1\n"  // red floor
    "760 mouse 420 460\n770 mouse 400 470\n775 button down 1\n777 button up 1\n"
    "850 mouse 95 400\n852 button down 1\n854 button up 1\n"        // goal met
    "910 mouse 400 390\n912 button down 1\n914 button up 1\n"       // continue
    "950 mouse 95 450\n952 button down 1\n954 button up 1\n"        // done
    "1000 mouse 400 340\n1002 button down 1\n1004 button up 1\n" +  // the room is done
    CloseAt(1150);
constexpr int kWholeGoalAnswerFrame = 1195;
constexpr int kWholeGoalFrames = 1350;
// The five pieces' prices.
constexpr float kGoalPrice = 10.0f + 12.0f + 4.0f + 5.0f + 4.0f;

// The furniture's other placement types, after the table: the potted plant
// (floor or surface) set on the table, then a second one on the floor; the
// radiator (placed by pointing at a wall) first let go on the middle of the
// floor, which refuses it and sells it back, then bought again and pointed
// at the left wall. Then "done" with the goal unmet.
const std::string kPlacementTypes =
    kEnterAndPlaceTable +
    "470 mouse 337 555\n475 mouse 342 562\n480 button down 1\n482 button up 1\n"  // plant
    "490 mouse 400 450\n500 mouse 408 445\n505 button down 1\n507 button up 1\n"  // on the table
    "525 mouse 337 555\n530 mouse 342 562\n535 button down 1\n537 button up 1\n"  // plant
    "545 mouse 340 470\n555 mouse 330 470\n560 button down 1\n562 button up 1\n"  // on the floor
    "580 mouse 613 555\n585 mouse 618 562\n590 button down 1\n592 button up 1\n"  // radiator
    "600 mouse 400 500\n610 mouse 395 505\n615 button down 1\n617 button up 1\n"  // refused
    "635 mouse 613 555\n640 mouse 618 562\n645 button down 1\n647 button up 1\n"  // radiator
    "655 mouse 260 400\n665 mouse 250 400\n670 button down 1\n672 button up 1\n"  // left wall
    "700 mouse 75 450\n702 button down 1\n704 button up 1\n" +
    CloseAt(840);
constexpr int kPlacementTypesAnswerFrame = 885;
constexpr int kPlacementTypesFrames = 1000;
constexpr float kPlantPrice = 3.0f, kRadiatorPrice = 6.0f;

// The room's button on the plan, in screen pixels.
constexpr float kRoomButtonLeft = 30.0f, kRoomButtonTop = 105.0f;
constexpr float kRoomButtonRight = 170.0f, kRoomButtonBottom = 155.0f;

class DecorScreensRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.ready()) << SampleRun::MissingMessage();
    // The sample's levels, read by the game's reader, naming a test level.
    std::ifstream in(run_.data("Binary/levelsdata.bin"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CMemoryInputStream stream(bytes);
    CLevelData levels;
    ASSERT_TRUE(levels.Load(stream));
    levels.SetTestLevel(kRoom);
    std::filesystem::create_directories(run_.data("Binary_2"));
    std::ofstream out(run_.data("Binary_2/levelsdata.bin"), std::ios::binary);
    out << tools::LevelDataBytes(tools::ToFile(levels));
    ASSERT_TRUE(static_cast<bool>(out));

    // A new player of the first chapter with the attic to decorate, tutorials
    // off, and the sample's data version.
    CPlayerRecord player;
    player.name = u"Tester";
    player.GetNumVar(PNV_CHAPTER) = 1.0f;
    player.GetNumVar(PNV_LEVEL) = 5.0f;
    player.GetNumVar(PNV_MONEY) = kStartMoney;
    player.GetNumVar(PNV_TUTORIALS) = 0.0f;
    player.GetStrVar(PSV_DECOR_ROOM) = kRoom;
    tools::SettingsFile settings;
    settings.soundVolume = 80;
    settings.musicVolume = 80;
    tools::ProfileStoreFile profiles;
    profiles.players = {CPlayerRecord(), player};
    profiles.currentPlayer = u"Tester";
    profiles.dataVersion = 1;
    settings.profiles = profiles;
    ASSERT_TRUE(run_.WriteUserFile("Setting", tools::SettingBytes(settings)));
  }

  // The widget quads drawn over the room's button on the plan in `frame`.
  size_t RoomButtonQuads(long frame) const {
    const std::vector<testsupport::RecordedQuad> quads =
        run_.Quads(frame, {.source = e2e::SampleTexture("widgets")});
    return static_cast<size_t>(std::count_if(quads.begin(), quads.end(), [](const auto& quad) {
      const testsupport::RecordedCorner& corner = quad.corners[0];
      return corner.x >= kRoomButtonLeft && corner.x <= kRoomButtonRight &&
             corner.y >= kRoomButtonTop && corner.y <= kRoomButtonBottom;
    }));
  }

  // The log names nothing missing and no refused catalogue data.
  void ExpectCleanLog() const {
    const std::string log = run_.Log();
    for (const char* text : {"Can't find screen", "NOT FOUND", "has no layout", "Can't load",
                             "Decoration carousel:", "Decoration level"}) {
      EXPECT_EQ(log.find(text), std::string::npos) << text;
    }
  }

  // The tester's record as the saved settings hold it; false when the file
  // does not read.
  bool ReadSavedPlayer(CPlayerRecord& player) const {
    e2e::SettingParts parts;
    if (!e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts)) return false;
    if (parts.profiles.currentPlayer != u"Tester") return false;
    for (const auto& [name, record] : parts.profiles.players) {
      if (name == u"Tester") player = record;
    }
    return player.name == u"Tester";
  }

  // How often a piece of `name` stands in the saved room (the room's own
  // lamp and cupboard are kept with the placed pieces).
  static long CountPlaced(CPlayerRecord& player, const std::string& name) {
    const std::vector<CStageObjectEntry>& placed = player.GetStageRecord(kRoom).objects;
    return std::count_if(placed.begin(), placed.end(),
                         [&](const CStageObjectEntry& item) { return item.name == name; });
  }

  // A floor piece's anchor cell from its saved position: the attic's grid
  // starts at (400, 100) with cells 10 x 5 pixels, and the anchor is the
  // cell one row above the one under the position.
  struct Cell {
    int x, y;
  };
  static Cell AnchorOf(const CStageObjectEntry& item) {
    const float u = (static_cast<float>(item.valueA) - 400.0f) / 10.0f;
    const float v = (static_cast<float>(item.valueB) - 100.0f) / 5.0f;
    return {static_cast<int>((u + v) / 2.0f), static_cast<int>((v - u) / 2.0f) - 1};
  }
  // The attic's floor covers the cells 24..44 on both axes.
  static constexpr int kFloorLeft = 24, kFloorRight = 44;
  static bool OnFloor(const Cell& cell) {
    return cell.x >= kFloorLeft && cell.x <= kFloorRight && cell.y >= kFloorLeft &&
           cell.y <= kFloorRight;
  }

  SampleRun run_;
};

TEST_F(DecorScreensRun, ThePlanUnlocksTheRoomWhichIsFurnishedAndLeftWithNext) {
  ASSERT_EQ(run_.Run(kTableAndDone, kFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"DecorBluePrintScreen\"",
                                    "Destroy screen \"DecorBluePrintScreen\"",
                                    "Create screen \"DecorScreen\"",
                                    "Create screen \"TutorialScreen\"",
                                    "Destroy screen \"TutorialScreen\"",
                                    "Create screen \"DecorGoalScreen\"",
                                    "Destroy screen \"DecorGoalScreen\"",
                                    "Destroy screen \"DecorScreen\"",
                                    "Create screen \"DecorBluePrintScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"DecorBluePrintScreen\"",
                                }));
  ExpectCleanLog();

  // The locked room has no button; 1500 ms into the plan's idle phase it
  // unlocks and shows it.
  EXPECT_EQ(RoomButtonQuads(80), 0u);
  EXPECT_GT(RoomButtonQuads(125), 0u);

  // "yes" ended the game.
  EXPECT_GT(run_.LastFrame(), kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kAnswerFrame + 50);

  // The settings hold the bought table in the room, the money it cost, the
  // first room unlocked and entered (rooms by number), and its stars.
  CPlayerRecord player;
  ASSERT_TRUE(ReadSavedPlayer(player));
  EXPECT_FLOAT_EQ(player.GetNumVar(PNV_MONEY), kStartMoney - kTablePrice);
  EXPECT_EQ(CountPlaced(player, "decorate.table"), 1);
  EXPECT_EQ(player.unlocksShown, (std::vector<std::string>{"1"}));
  EXPECT_EQ(player.decoratedRooms, (std::vector<std::string>{"1"}));
  ASSERT_GE(player.chapterStarCounts.size(), 1u);
  EXPECT_EQ(player.chapterStarCounts[0], 1);
}

// The whole goal: the fifth star switches the goal button to the met one,
// whose click opens the completion card in place of the goal card; "done"
// in the finished room shows its note first, then leaves with "next".
TEST_F(DecorScreensRun, TheWholeGoalSwitchesTheGoalButtonAndOpensTheCompletionCard) {
  ASSERT_EQ(run_.Run(kWholeGoal, kWholeGoalFrames), 0);
  EXPECT_EQ(run_.ScreenLines(), (std::vector<std::string>{
                                    "Create screen \"DecorBluePrintScreen\"",
                                    "Destroy screen \"DecorBluePrintScreen\"",
                                    "Create screen \"DecorScreen\"",
                                    "Create screen \"TutorialScreen\"",
                                    "Destroy screen \"TutorialScreen\"",
                                    "Create screen \"DecorGoalScreen\"",
                                    "Destroy screen \"DecorGoalScreen\"",
                                    "Create screen \"DecorCompleteScreen\"",
                                    "Destroy screen \"DecorCompleteScreen\"",
                                    "Create screen \"WarningScreen\"",
                                    "Destroy screen \"WarningScreen\"",
                                    "Destroy screen \"DecorScreen\"",
                                    "Create screen \"DecorBluePrintScreen\"",
                                    "Create screen \"confirm_exit_screen\"",
                                    "Destroy screen \"confirm_exit_screen\"",
                                    "Destroy screen \"DecorBluePrintScreen\"",
                                }));
  ExpectCleanLog();
  EXPECT_GT(run_.LastFrame(), kWholeGoalAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kWholeGoalAnswerFrame + 50);

  CPlayerRecord player;
  ASSERT_TRUE(ReadSavedPlayer(player));
  EXPECT_FLOAT_EQ(player.GetNumVar(PNV_MONEY), kStartMoney - kGoalPrice);
  for (const char* piece :
       {"decorate.table", "decorate.sofa_01", "decorate.vase", "decorate.picture"}) {
    EXPECT_EQ(CountPlaced(player, piece), 1) << piece;
  }
  // The red floor is kept as its covering, the room's floor texture.
  EXPECT_EQ(player.GetStageRecord(kRoom).firstText, "floor_2");
  ASSERT_GE(player.chapterStarCounts.size(), 1u);
  EXPECT_EQ(player.chapterStarCounts[0], 5);
}

// A plant stands on the floor or on the table; a radiator only where it is
// pointed at a wall, never on the middle of the floor.
TEST_F(DecorScreensRun, PiecesOfEveryFurniturePlacementTypeStandWhereTheirTypeAllows) {
  ASSERT_EQ(run_.Run(kPlacementTypes, kPlacementTypesFrames), 0);
  ExpectCleanLog();
  EXPECT_GT(run_.LastFrame(), kPlacementTypesAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kPlacementTypesAnswerFrame + 50);

  // The money paid for the table, two plants and one radiator: the refused
  // radiator was sold back.
  CPlayerRecord player;
  ASSERT_TRUE(ReadSavedPlayer(player));
  EXPECT_FLOAT_EQ(player.GetNumVar(PNV_MONEY),
                  kStartMoney - kTablePrice - 2 * kPlantPrice - kRadiatorPrice);
  EXPECT_EQ(CountPlaced(player, "decorate.radiator"), 1);
  EXPECT_EQ(CountPlaced(player, "decorate.radiator_F"), 0);

  std::vector<Cell> plants;
  Cell table{-1, -1};
  const CStageObjectEntry* radiator = nullptr;
  for (const CStageObjectEntry& item : player.GetStageRecord(kRoom).objects) {
    if (item.name == "decorate.plant") plants.push_back(AnchorOf(item));
    if (item.name == "decorate.table") table = AnchorOf(item);
    if (item.name == "decorate.radiator") radiator = &item;
  }
  // The table's two by two cells run from its anchor to smaller y.
  const auto onTable = [&](const Cell& cell) {
    return cell.x >= table.x && cell.x <= table.x + 1 && cell.y <= table.y && cell.y >= table.y - 1;
  };
  ASSERT_EQ(plants.size(), 2u);
  const auto plantOnTable = std::find_if(plants.begin(), plants.end(), onTable);
  ASSERT_NE(plantOnTable, plants.end()) << "no plant on the table";
  const Cell& other = plantOnTable == plants.begin() ? plants[1] : plants[0];
  EXPECT_FALSE(onTable(other));
  EXPECT_TRUE(OnFloor(other)) << other.x << ", " << other.y;
  // Pointed at above the floor's left edge: on wall B, in its plain view.
  ASSERT_NE(radiator, nullptr);
  EXPECT_FALSE(OnFloor(AnchorOf(*radiator)));
  EXPECT_LT(AnchorOf(*radiator).x, kFloorLeft);
  EXPECT_FALSE(radiator->flagB);
}

}  // namespace
