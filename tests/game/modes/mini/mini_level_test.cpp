// A whole level made with the project's data writers ("levelsdata.bin" and
// "libdata.bin" bytes, read back by the game's readers), played on a scene
// with the screen layout's texts: both items dragged home win with the pot
// left; a level left alone is lost after 150 s with nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/modes/mini/mini_fixture.h"
#include "tests/support/game/game_data_fixtures.h"
#include "tools/lib/game_data_files.h"

namespace minitest {
namespace {

class MiniLevel : public MiniTest {
 protected:
  void SetUp() override {
    MiniTest::SetUp();
    if (HasFatalFailure()) return;
    CLevelRecord level;
    level.stageKey = kStage;
    tools::ObjectLibraryFile library;
    const auto add = [&](const std::string& name, int kind, float x, float y, int pairing,
                         int side) {
      DefineObject(name, side, side);
      level.objects.push_back(MiniObject(name, kind, x, y, pairing));
      library.records.push_back(MaskedRecord(name, side, side));
    };
    add("cup", CMiniItem::kItemKind, 100.0f, 100.0f, 1, 20);
    add("plate", CMiniItem::kItemKind, 200.0f, 100.0f, 2, 20);
    add("cup_place", CMiniItem::kTargetKind, 400.0f, 300.0f, 1, 60);
    add("plate_place", CMiniItem::kTargetKind, 550.0f, 300.0f, 2, 60);
    tools::LevelDataFile levels;
    levels.levels.push_back(level);
    ASSERT_TRUE(testsupport::LoadBytes(GetLevelData(), tools::LevelDataBytes(levels)));
    ASSERT_TRUE(testsupport::LoadBytes(GetObjectLibrary(), tools::ObjectLibraryBytes(library)));
    GetCurrentPlayer().GetNumVar(PNV_MONEY) = 40.0f;
    StartLevel();
  }
};

TEST_F(MiniLevel, BothItemsDraggedOntoTheirTargetsWinWithThePotLeftSavedAndAdded) {
  ASSERT_EQ(field->GetItems().size(), 2u);
  ASSERT_EQ(field->GetTargets().size(), 2u);
  // The cup goes home in frame 5 and leaves in frame 7; the plate, taken
  // in frame 6, goes home in frame 9 and leaves in frame 11. At 250 ms a
  // frame the pot lost 5 at 1.5 s.
  Play(
      "1 mouse 110 110\n2 button down 1\n4 mouse 420 320\n5 button up 1\n"
      "6 mouse 210 110\n6 button down 1\n8 mouse 570 320\n9 button up 1\n",
      11, 250.0f, [&](long f) { EXPECT_EQ(field->IsWon(), f == 11) << f; });
  EXPECT_FALSE(field->IsLost());
  EXPECT_EQ(FramesOf("1 Drop 1"), (std::vector<long>{5, 9}));
  EXPECT_EQ(Money(), "$495");
  EXPECT_EQ(Time(), "00:02");
  EXPECT_EQ(saves, 1);
  CPlayerRecord& saved = SavedPlayer();
  EXPECT_EQ(saved.GetStageRecord(kStage).value5, 495);
  EXPECT_EQ(saved.GetStageRecord(kStage).value4, 2.75f);
  EXPECT_EQ(saved.GetNumVar(PNV_MONEY), 535.0f);
  EXPECT_EQ(saved.GetStrVar(PSV_LAST_STAGE), kStage);
}

TEST_F(MiniLevel, LeftAloneItIsLostAfterOneHundredAndFiftySecondsWithNothing) {
  Steps(100, 1500.0f);
  EXPECT_EQ(Time(), "02:30");
  EXPECT_FALSE(field->IsLost());
  Step(1500.0f);
  EXPECT_TRUE(field->IsLost());
  EXPECT_FALSE(field->IsWon());
  EXPECT_EQ(saves, 1);
  CPlayerRecord& saved = SavedPlayer();
  EXPECT_EQ(saved.GetStageRecord(kStage).value5, 0);
  EXPECT_EQ(saved.GetStageRecord(kStage).value4, 150.0f);
  EXPECT_EQ(saved.GetNumVar(PNV_MONEY), 40.0f);
}

}  // namespace
}  // namespace minitest
