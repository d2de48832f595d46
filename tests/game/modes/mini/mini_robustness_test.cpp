// What must not break: both end flags in one frame, a field released in the
// middle of a flight, an item picked up again while it is being collected,
// and levels whose library records, light or layout are missing.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/modes/mini/mini_fixture.h"

namespace minitest {
namespace {

class MiniRobust : public MiniTest {};

TEST_F(MiniRobust, AnEmptyPotAndTheLastArrivalInOneFrameSetBothFlagsWithAPotOfNought) {
  Item("key", 100.0f, 100.0f, 1);
  Target("box", 400.0f, 300.0f, 1);
  StartLevel();
  GetCurrentPlayer().GetNumVar(PNV_MONEY) = 40.0f;
  // Dropped in frame 99: the pot is empty after frame 100, and the item
  // arrives in frame 101.
  Play("1 mouse 110 110\n96 button down 1\n98 mouse 420 320\n99 button up 1\n", 101, 1500.0f,
       [&](long f) {
         if (f == 100) {
           EXPECT_FALSE(field->IsLost() || field->IsWon());
         }
       });
  EXPECT_TRUE(field->IsLost());
  EXPECT_TRUE(field->IsWon());
  EXPECT_TRUE(field->GetItems().empty());
  EXPECT_EQ(saves, 2) << "lost, then won";
  const CPlayerStageRecord& stage = GetCurrentPlayer().GetStageRecord(kStage);
  EXPECT_EQ(stage.value5, 0);
  EXPECT_EQ(stage.value4, 150.0f);
  EXPECT_EQ(GetCurrentPlayer().GetNumVar(PNV_MONEY), 40.0f);
}

// Released after a right drop (the item shrinking) or a wrong one (flying
// home).
class MiniReleasedInFlight : public MiniTest, public testing::WithParamInterface<bool> {};

TEST_P(MiniReleasedInFlight, FreesTheFieldItsActionsAndItems) {
  const bool right = GetParam();
  Item("key", 100.0f, 100.0f, 1);
  Target("box", 400.0f, 300.0f, right ? 1 : 2);
  StartLevel();
  Play("1 mouse 110 110\n2 button down 1\n4 mouse 420 320\n5 button up 1\n", 6, 100.0f);
  ASSERT_EQ(field->GetFlyingCount(), 1u);
  ASSERT_EQ(field->GetRunningCount(), 1u);
  EXPECT_EQ(CountInScene("key"), 1u);
  // The screen's holder is the last one: nothing the field runs holds it.
  EXPECT_EQ(field->GetRefCount(), 1);
  field.Reset();
  EXPECT_EQ(CountInScene("key"), 0u) << "the item went with the field";
  EXPECT_EQ(CountInScene("box"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drops, MiniReleasedInFlight, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Right" : "Wrong");
                         });

TEST_F(MiniRobust, AnItemPickedUpWhileItShrinksIsRemovedOnceAndTheLevelIsStillWon) {
  Item("key", 100.0f, 100.0f, 1);
  Target("box", 400.0f, 300.0f, 1);
  StartLevel();
  const CMiniItemHolder key = ItemNamed("key");
  // At 50 ms a frame the shrink ends in frame 10; the item is taken again in
  // frame 7, carried on after it has left the field and dropped on the box.
  Play(
      "1 mouse 110 110\n2 button down 1\n4 mouse 420 320\n5 button up 1\n6 button down 1\n"
      "8 mouse 430 330\n12 mouse 440 340\n13 button up 1\n",
      20, 50.0f, [&](long f) {
        if (f == 7) {
          EXPECT_EQ(field->GetMouseState()->GetId(), CMiniMouseDragState::kId);
        }
        if (f == 9) {
          EXPECT_TRUE(ItemNamed("key"));
        }
        if (f == 10) {
          EXPECT_TRUE(field->IsWon());
        }
      });
  EXPECT_TRUE(field->IsWon());
  EXPECT_TRUE(field->GetItems().empty());
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(FramesOf("4 Item select"), (std::vector<long>{3, 7}));
  EXPECT_EQ(CountInScene("key"), 0u);
  EXPECT_EQ(field->GetMouseState()->GetId(), CMiniMouseIdleState::kId);
  EXPECT_EQ(field->GetRunningCount(), 0u);
}

TEST_F(MiniRobust, AnItemOrTargetTheLibraryLacksIsNeitherPickedUpNorDroppedOn) {
  Unlisted("ghost", CMiniItem::kItemKind, 100.0f, 100.0f, 1);
  Item("key", 200.0f, 100.0f, 1);
  Unlisted("box", CMiniItem::kTargetKind, 400.0f, 300.0f, 1, 60, 60);
  StartLevel();
  Play(
      "1 mouse 110 110\n2 button down 1\n5 button up 1\n"
      "6 mouse 210 110\n7 button down 1\n9 mouse 420 320\n10 button up 1\n",
      12, 100.0f, [&](long f) {
        if (f == 4) {
          EXPECT_EQ(field->GetMouseState()->GetId(), CMiniMouseIdleState::kId);
        }
      });
  EXPECT_EQ(FramesOf("4 Item select"), std::vector<long>{8});
  EXPECT_EQ(FramesOf("8 Wrong drop"), std::vector<long>{10});
  EXPECT_EQ(field->GetItems().size(), 2u);
}

class MiniNoLight : public MiniTest {
 protected:
  MiniNoLight() : MiniTest(false) {}
};

TEST_F(MiniNoLight, APlayWithoutTheLightHasNoLightNoSwitchAndNoTutorial) {
  GetCurrentPlayer().GetNumVar(PNV_TUTORIALS) = 1.0f;
  Item("key", 100.0f, 100.0f, 1);
  Target("box", 400.0f, 300.0f, 1);
  StartLevel();
  ASSERT_TRUE(field->GetFlashlight());
  EXPECT_FALSE(Light());
  Steps(8, 500.0f);
  PendCheat(CMiniGameField::kCheatLight);
  Steps(8, 500.0f);
  EXPECT_FALSE(field->GetFlashlight()->IsLit());
  EXPECT_EQ(CountSound(CFlashlight::kSwitchSound), 0u);
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_TRUE(TutorialStub::openings.empty());
  EXPECT_EQ(Money(), "$475") << "the level goes on";
}

TEST_F(MiniRobust, WithoutALayoutNothingIsWrittenAndTheLevelStillEnds) {
  Item("key", 100.0f, 100.0f, 1);
  StartLevel(kStage, false);
  Steps(101, 1500.0f);
  EXPECT_TRUE(field->IsLost());
  EXPECT_EQ(field->GetLevelTime(), 150.0f);
}

}  // namespace
}  // namespace minitest
