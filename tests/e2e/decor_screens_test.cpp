// The decoration game in the real program on the sample, headless: a copy
// of the sample whose level data names a test level and whose settings hold
// a first-chapter player with the attic to decorate, so the flow starts at
// the decoration floor plan. The scripted player waits for the attic's room
// to unlock, enters it, reads the welcome page and the goal card, buys the
// table and puts it in the room, declares the room done and is back at the
// plan, then closes the window with "yes" to the exit question.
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
constexpr float kTablePrice = 60.0f;

// At a 20 ms step. The plan's room unlocks 1500 ms into its idle phase; its
// button is then clicked. The welcome page's OK, the goal card's continue,
// the first category, the table's button in the catalogue and a place on the
// floor; "done".
const char* const kInput =
    "130 mouse 100 130\n135 button down 1\n137 button up 1\n"                     // room 1
    "210 mouse 400 240\n212 button down 1\n214 button up 1\n"                     // welcome page
    "310 mouse 400 390\n312 button down 1\n314 button up 1\n"                     // goal card
    "360 mouse 75 220\n362 button down 1\n364 button up 1\n"                      // furniture
    "410 mouse 570 569\n412 button down 1\n414 button up 1\n"                     // the table
    "430 mouse 500 450\n440 mouse 420 440\n445 button down 1\n447 button up 1\n"  // placed
    "480 mouse 75 450\n482 button down 1\n484 button up 1\n"                      // done
    "620 close\n665 keydown 0x0D\n667 keyup 0x0D\n";
constexpr int kAnswerFrame = 665;
constexpr int kFrames = 800;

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

  SampleRun run_;
};

TEST_F(DecorScreensRun, ThePlanUnlocksTheRoomWhichIsFurnishedAndLeftWithNext) {
  ASSERT_EQ(run_.Run(kInput, kFrames), 0);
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
  const std::string log = run_.Log();
  for (const char* text : {"Can't find screen", "NOT FOUND", "has no layout", "Can't load",
                           "Decoration carousel:", "Decoration level"}) {
    EXPECT_EQ(log.find(text), std::string::npos) << text;
  }

  // The locked room has no button; 1500 ms into the plan's idle phase it
  // unlocks and shows it.
  EXPECT_EQ(RoomButtonQuads(80), 0u);
  EXPECT_GT(RoomButtonQuads(125), 0u);

  // "yes" ended the game.
  EXPECT_GT(run_.LastFrame(), kAnswerFrame);
  EXPECT_LT(run_.LastFrame(), kAnswerFrame + 50);

  // The settings hold the bought table in the room, the money it cost, the
  // first room unlocked and entered (rooms by number), and its stars.
  e2e::SettingParts parts;
  ASSERT_TRUE(e2e::ReadSetting(e2e::ReadAll(run_.userFile("Setting")), parts));
  ASSERT_EQ(parts.profiles.currentPlayer, u"Tester");
  CPlayerRecord* player = nullptr;
  for (auto& [name, record] : parts.profiles.players) {
    if (name == u"Tester") player = &record;
  }
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->GetNumVar(PNV_MONEY), kStartMoney - kTablePrice);
  const std::vector<CStageObjectEntry>& placed = player->GetStageRecord(kRoom).objects;
  // The room's own lamp and cupboard are kept with the placed pieces.
  EXPECT_EQ(
      std::count_if(placed.begin(), placed.end(),
                    [](const CStageObjectEntry& item) { return item.name == "decorate.table"; }),
      1);
  EXPECT_EQ(player->unlocksShown, (std::vector<std::string>{"1"}));
  EXPECT_EQ(player->decoratedRooms, (std::vector<std::string>{"1"}));
  ASSERT_GE(player->chapterStarCounts.size(), 1u);
  EXPECT_EQ(player->chapterStarCounts[0], 1);
}

}  // namespace
