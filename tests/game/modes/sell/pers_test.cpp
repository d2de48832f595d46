// Characters on the walk grid: footprints written and restored, walking
// speed and snapping, poses, the hidden road, blocking with its waits and
// detours, and a character the library does not know.
#include "game/modes/sell/pers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/game_random.h"
#include "tests/game/modes/sell/sell_fixture.h"

namespace selltest {
namespace {

using Rows = std::vector<std::string>;
using Directions = CGrid::CDirectionList;

constexpr float kDt = 100.0f;

// 20 x 20 open cells in the corner of the grid.
Rows OpenYard() { return Rows(20, std::string(20, '.')); }

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

class PersTest : public SellTest {};

// The grid is read standing, mid-step, arrived and removed mid-step. Codes returns a window whose
// top left is the given cell, so the first character of a row here is x = 1.
TEST_F(PersTest, AStepHoldsBothFootprintsUntilArrivalAndRemovalGivesTheLevelCodesBack) {
  // clang-format off
  MakeYard({"..........",
            "..........",
            "..........",
            "...44.....",
            ".........."});
  // clang-format on
  CPersHolder girl = MakePersAt("girl", Cell(3, 3));
  // A 2 x 2 footprint ends on its cell; code 4 stays 4.
  EXPECT_EQ(Codes(Cell(1, 1), 5, 4), (Rows{".....", ".33..", ".344.", "....."}));

  // A route ends one cell short of the cell asked for: from (3, 3) to (5, 3) it is a single step
  // right, onto (4, 3).
  ASSERT_TRUE(girl->GoToCell(Cell(5, 3)));
  ASSERT_EQ(girl->GetPath(), Directions{CGrid::DirRight});
  // The first call reserves (4, 3) before the character gets there. Until arrival the window shows
  // both footprints together, x = 2 to 4, which keeps others out of both.
  ASSERT_TRUE(girl->Walk(kDt));
  EXPECT_EQ(girl->GetReservedCell(), Cell(4, 3));
  EXPECT_EQ(Codes(Cell(1, 1), 5, 4), (Rows{".....", ".333.", ".344.", "....."}));

  while (girl->Walk(kDt)) {
  }
  EXPECT_EQ(girl->GetCell(), Cell(4, 3));
  EXPECT_EQ(Codes(Cell(1, 1), 5, 4), (Rows{".....", "..33.", "..44.", "....."}));

  // From (4, 3) this route has two steps. Removal during the first leaves two footprints to undo,
  // the one being left and the one reserved.
  ASSERT_TRUE(girl->GoToCell(Cell(7, 3)));
  ASSERT_TRUE(girl->Walk(kDt));  // stepping into (5, 3)
  girl.Reset();
  EXPECT_TRUE(GridAtLevelCodes());
}

// A footprint spans its cell and the one before it on both axes. On index 49, the last one, it
// covers 48 and 49 and just fits.
TEST_F(PersTest, FootprintsOnTheLastColumnAndRowAreWrittenBlockAndAreRestored) {
  MakeYard(Rows(CGrid::kSize, std::string(CGrid::kSize, '.')));
  CPersHolder east = MakePersAt("east", Cell(49, 10));
  CPersHolder south = MakePersAt("south", Cell(10, 49));
  EXPECT_EQ(Codes(Cell(47, 9), 3, 2), (Rows{".33", ".33"}));
  EXPECT_EQ(Codes(Cell(8, 48), 4, 2), (Rows{".33.", ".33."}));

  // One stepping towards the east edge is blocked by the footprint there.
  CPersHolder walker = MakePersAt("walker", Cell(47, 10));
  // The order is accepted although a character stands in the way; its footprint is met when Walk
  // tries the step. Stepping to (48, 10) would cover x = 47 and 48, and 48 belongs to the east
  // character.
  ASSERT_TRUE(walker->GoToCell(Cell(49, 10)));
  walker->Walk(kDt);
  EXPECT_GT(walker->GetBlockedWait(), 0.0f);
  EXPECT_EQ(walker->GetReservedCell(), Cell(47, 10));

  walker.Reset();
  east.Reset();
  south.Reset();
  EXPECT_TRUE(GridAtLevelCodes());

  // A footprint reaching outside the grid is not written.
  CPersHolder west = MakePersAt("west", Cell(0, 5));
  // At (0, 5) the footprint would need x = -1. Its part inside the grid is left out too, and
  // removal must not restore cells that were not written.
  EXPECT_TRUE(GridAtLevelCodes());
  west.Reset();
  EXPECT_TRUE(GridAtLevelCodes());
}

struct SpeedCase {
  float factor;
  float pixels;  // in one 100 ms frame
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "factor " << c.factor; }

class SpeedTest : public PersTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, ARecordSpeedOfTwoWalksSeventyPixelsASecondTimesTheFactor) {
  MakeYard(OpenYard());
  CPersHolder girl = MakePersAt("girl", Cell(10, 10));
  EXPECT_FLOAT_EQ(girl->GetWalkingSpeed(), 70.0f);
  girl->SetSpeedFactor(GetParam().factor);
  ASSERT_TRUE(girl->GoToCell(Cell(14, 10)));
  const Point start = girl->GetPosition();
  girl->Walk(kDt);
  EXPECT_NEAR(Distance(girl->GetPosition(), start), GetParam().pixels, 1e-3f);
  EXPECT_FLOAT_EQ(girl->GetAnimation()->GetPosition().y, girl->GetPosition().y - 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Factors, SpeedTest,
                         testing::Values(SpeedCase{1.0f, 7.0f}, SpeedCase{1.4f, 9.8f}));

// Each axis advances on its own by 7 pixels times the direction's step, and an axis that would
// pass the target is left alone for that frame. The jump onto the target comes when neither axis
// can advance. SetPositionField sets up both cases by hand.
TEST_F(PersTest, AnAxisThatWouldOvershootKeepsItsValueAndBothOvershootingSnapsOntoTheTarget) {
  MakeYard(OpenYard());
  CPersHolder girl = MakePersAt("girl", Cell(10, 10));
  ASSERT_TRUE(girl->GoToCell(Cell(14, 10)));
  girl->Walk(kDt);  // the step into (11, 10) begins
  const Point target = girl->GetStepTarget();
  const Point unit = grid->GetDirectionStep(CGrid::DirRight);

  // x is already past the target, y is 3 pixels short.
  girl->SetPositionField(Point(target.x + 0.5f, target.y - 3.0f));
  // x is 0.5 past and keeps its value while y still moves by 7 * unit.y. Snapping as soon as one
  // axis is done would skip the rest of y.
  girl->Walk(kDt);
  EXPECT_FLOAT_EQ(girl->GetPosition().x, target.x + 0.5f);
  EXPECT_FLOAT_EQ(girl->GetPosition().y, target.y - 3.0f + 7.0f * unit.y);

  // On the line, closer than a step on both axes.
  girl->SetPositionField(Point(target.x - unit.x, target.y - unit.y));
  // One unit is left and a frame covers seven, so both axes would pass the target. The comparison
  // is exact because the position becomes the target itself.
  girl->Walk(kDt);
  EXPECT_EQ(girl->GetPosition(), target);
}

// Two poses serve four directions: a for steps that raise x or y, b for steps that lower them. An
// x scale of -1 mirrors each pose for its other direction.
struct PoseCase {
  int direction;
  Cell target;  // two cells away from (10, 10)
  std::string pose;
  float scaleX;
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << "direction " << c.direction; }

class PoseTest : public PersTest, public testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, TheWalkingPoseFacesTheScreenDirectionOfTheStep) {
  MakeYard(OpenYard());
  CPersHolder girl = MakePersAt("girl", Cell(10, 10));
  ASSERT_TRUE(girl->GoToCell(GetParam().target));
  ASSERT_EQ(girl->GetPath(), Directions{GetParam().direction});
  girl->Walk(kDt);
  EXPECT_EQ(PoseOf(*girl), GetParam().pose);
  EXPECT_EQ(girl->GetAnimation()->GetScale().x, GetParam().scaleX);
}

INSTANTIATE_TEST_SUITE_P(Directions, PoseTest,
                         testing::Values(PoseCase{1, Cell(8, 10), "girl_walking_b", 1.0f},
                                         PoseCase{2, Cell(12, 10), "girl_walking_a", -1.0f},
                                         PoseCase{3, Cell(10, 8), "girl_walking_b", -1.0f},
                                         PoseCase{4, Cell(10, 12), "girl_walking_a", 1.0f}));

// The road runs down x = 10 from y = 11 to 13. The route enters it, turns on its last cell and
// leaves to (11, 13), so hiding, changing pose while hidden and reappearing happen in one walk.
TEST_F(PersTest, OnTheRoadACharacterIsHiddenFrozenAndUnclickableAndAPoseStartedThereStaysHidden) {
  Rows rows = OpenYard();
  for (int y = 11; y <= 13; ++y) rows[y][10] = '4';
  MakeYard(rows);
  CPersHolder girl = MakePersAt("girl", Cell(10, 10));
  ASSERT_TRUE(girl->GoToCell(Cell(12, 13)));
  ASSERT_EQ(girl->GetPath(),
            (Directions{CGrid::DirDown, CGrid::DirDown, CGrid::DirDown, CGrid::DirRight}));

  const IAnimation* entered = nullptr;  // the pose it stepped onto the road in
  bool frozenOnEntry = false;
  bool turnedHidden = false;
  while (girl->Walk(kDt)) {
    scene->Update(kDt);
    // What counts is the code under the current cell. Footprints leave code 4 as it is, so it can
    // still be read while the character stands there.
    const bool onRoad = grid->GetCell(girl->GetCell()) == CPers::kCodeRoad;
    const IAnimationPtr& animation = girl->GetAnimation();
    EXPECT_EQ(girl->IsEnabled(), !onRoad) << girl->GetCell().x << "," << girl->GetCell().y;
    EXPECT_EQ(animation->IsVisible(), !onRoad);
    if (onRoad && !entered) {
      entered = animation.Get();
      frozenOnEntry = !animation->IsEnabled();
    }
    // The turn on (10, 13) starts a new pose; it runs, unseen.
    if (onRoad && entered && animation.Get() != entered) {
      turnedHidden = PoseOf(*girl) == "girl_walking_a" && animation->GetScale().x < 0.0f &&
                     animation->IsEnabled();
    }
  }
  EXPECT_TRUE(frozenOnEntry);
  EXPECT_TRUE(turnedHidden);
  // The loop body does not run for the call that ends the walk, so the state after leaving the
  // road is checked here.
  EXPECT_EQ(girl->GetCell(), Cell(11, 13));
  EXPECT_TRUE(girl->IsEnabled());
  EXPECT_TRUE(girl->GetAnimation()->IsVisible());
  EXPECT_TRUE(girl->GetAnimation()->IsEnabled());
}

// A corridor two cells high with a bay four cells high from x = 2 to 6:
// a 2 x 2 character at (3, 2) can leave its row there, one at (8, 2)
// cannot.
Rows Corridor() {
  // clang-format off
  return {"##############",
          "#............#",
          "#............#",
          "#.....########",
          "#.....########",
          "##############"};
  // clang-format on
}

// In both cases the wait is 200 ms plus the number the scripted source gives: 0 gives 200, 600
// gives 800.
struct WaitCase {
  int source;
  float wait;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << "source " << c.source; }

class BlockedTest : public PersTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(BlockedTest, ABlockedCharacterStopsItsCycleWaitsAndTakesADetourNotInTheBlockedDirection) {
  MakeYard(Corridor());
  CPersHolder blocker = MakePersAt("blocker", Cell(5, 2));
  CPersHolder girl = MakePersAt("girl", Cell(2, 2));
  CScriptedGameRandom source{GetParam().source};
  ASSERT_TRUE(girl->GoToCell(Cell(11, 2)));
  const Directions route = girl->GetPath();

  // (3, 2) is free; the step into (4, 2) would cover the blocker's cells.
  for (int frame = 0; girl->GetBlockedWait() <= 0.0f && frame < 20; ++frame) {
    girl->Walk(kDt);
    scene->Update(kDt);
  }
  ASSERT_EQ(girl->GetBlockedWait(), GetParam().wait);
  EXPECT_EQ(girl->GetCell(), Cell(3, 2));
  // The walk cycle ends instead of looping.
  const IAnimationPtr walking = girl->GetAnimation();
  // Only the scene advances here. Walk is what counts the wait down, so the wait is still whole
  // when the next loop starts.
  for (float t = 0.0f; t < kPoseMs; t += kDt) scene->Update(kDt);
  EXPECT_TRUE(walking->IsStopped());

  // Each frame's step attempt counts the wait down; its end brings the detour.
  int frames = 0;
  // A wait of 200 ms takes 2 calls and one of 800 ms takes 8; the limit of 20 ends the loop if no
  // detour comes.
  while (girl->GetPath() == route && frames < 20) {
    girl->Walk(kDt);
    ++frames;
  }
  EXPECT_EQ(static_cast<float>(frames) * kDt, GetParam().wait);
  ASSERT_NE(girl->GetPath(), route);
  ASSERT_FALSE(girl->GetPath().empty());
  EXPECT_NE(girl->GetPath().front(), CGrid::DirRight);
  // Index -1 means that no step of the detour has begun. The destination stays the one first asked
  // for: a detour replaces the route, not the order.
  EXPECT_EQ(girl->GetPathIndex(), -1);
  EXPECT_EQ(girl->GetDestination(), Cell(11, 2));
}

INSTANTIATE_TEST_SUITE_P(SourceEnds, BlockedTest,
                         testing::Values(WaitCase{0, 200.0f}, WaitCase{600, 800.0f}));

// (8, 2) is as far as the route can be followed: (9, 2) would cover x = 8 and 9, and the blocker
// holds 9 and 10. The corridor is no higher than the footprint, so there is no stepping aside.
TEST_F(PersTest, WithNoWayAroundABlockedCharacterKeepsWaitingWithBoundedSearches) {
  MakeYard(Corridor());
  CPersHolder blocker = MakePersAt("blocker", Cell(10, 2));
  CPersHolder girl = MakePersAt("girl", Cell(7, 2));
  CScriptedGameRandom source;  // every wait 200 ms
  ASSERT_TRUE(girl->GoToCell(Cell(12, 2)));
  const Directions route = girl->GetPath();

  int attempts = 0;
  int waits = 0;
  float previousWait = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    const int before = girl->GetPathSearchCount();
    girl->Walk(kDt);
    const int searches = girl->GetPathSearchCount() - before;
    EXPECT_LE(searches, 24) << "frame " << frame;
    attempts += searches > 0 ? 1 : 0;
    // A wait is counted where it rises from zero: 200, 100, 0, 200 are two waits.
    if (girl->GetBlockedWait() > 0.0f && previousWait <= 0.0f) ++waits;
    previousWait = girl->GetBlockedWait();
  }
  EXPECT_GE(attempts, 5);
  EXPECT_GE(waits, 5);
  EXPECT_EQ(girl->GetCell(), Cell(8, 2));
  EXPECT_EQ(girl->GetPath(), route);
}

TEST_F(PersTest, ACharacterTheLibraryDoesNotKnowCoversNothingStandsAndIsNeverHit) {
  MakeYard(OpenYard());
  CPersHolder ghost =
      MakePersAt("ghost", Cell(10, 10), CPers::kKindPasserBy, Looks{.record = false});
  EXPECT_EQ(ghost->GetLibRecord(), nullptr);
  EXPECT_EQ(ghost->GetXExtent(), 0);
  EXPECT_EQ(ghost->GetWalkingSpeed(), 0.0f);
  EXPECT_TRUE(GridAtLevelCodes());
  const Point feet = ghost->GetPosition();
  EXPECT_FALSE(
      ghost->HitTest(TPoint<int>(static_cast<int>(feet.x), static_cast<int>(feet.y) - 20), true));
  ghost->GoToCell(Cell(12, 10));
  for (int frame = 0; frame < 10; ++frame) ghost->Walk(kDt);
  ghost.Reset();
  EXPECT_TRUE(GridAtLevelCodes());
}

TEST_F(PersTest, PlacementOnRandomCellsAvoidsOtherCharactersAndADropFindsTheNearestFreePlace) {
  // clang-format off
  MakeYard({"#####",
            "#555#",
            "#...#",
            "#...#",
            "#####"});
  // clang-format on
  CScriptedGameRandom source;  // the shuffles keep a fixed order
  // A footprint of one cell fits the row of 5s right under the wall; one two cells high would
  // reach into the wall.
  CPersHolder first = MakePers("first", CPers::kKindCustomer, Looks{.xExtent = 1, .yExtent = 1});
  CPersHolder second = MakePers("second", CPers::kKindCustomer, Looks{.xExtent = 1, .yExtent = 1});
  ASSERT_TRUE(first->PlaceAtRandomCell(5));
  ASSERT_TRUE(second->PlaceAtRandomCell(5));
  EXPECT_NE(first->GetCell(), second->GetCell());
  EXPECT_EQ(first->GetPosition(), FeetOf(first->GetCell()));
  EXPECT_FALSE(MakePers("none", CPers::kKindCustomer)->PlaceAtRandomCell(6));

  // Dropped onto the first one's cell: the nearest free place instead.
  ASSERT_TRUE(second->GoToDropCell(FeetOf(first->GetCell())));
  EXPECT_NE(second->GetCell(), first->GetCell());
  EXPECT_LE(std::abs(second->GetCell().x - first->GetCell().x), 1);
  EXPECT_LE(std::abs(second->GetCell().y - first->GetCell().y), 1);
}

TEST_F(PersTest, ADropWithNoFreePlaceLeftKeepsTheCell) {
  // clang-format off
  MakeYard({"####",
            "#55#",
            "####"});
  // clang-format on
  CPersHolder first =
      MakePersAt("first", Cell(1, 1), CPers::kKindCustomer, Looks{.xExtent = 1, .yExtent = 1});
  CPersHolder second =
      MakePersAt("second", Cell(2, 1), CPers::kKindCustomer, Looks{.xExtent = 1, .yExtent = 1});
  // Both open cells are taken, and the second one's own cell is not offered as a free place, so
  // the drop fails.
  EXPECT_FALSE(second->GoToDropCell(FeetOf(Cell(1, 1))));
  EXPECT_EQ(second->GetCell(), Cell(2, 1));
  EXPECT_EQ(Codes(Cell(1, 1), 2, 1), Rows{"33"});
}

}  // namespace
}  // namespace selltest
