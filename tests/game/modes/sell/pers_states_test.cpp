// The character states: lingering, walking into the yard, leaving, being
// lifted and put down with their sounds, the road walkers' choice of
// targets, dogs following their master, and the lifetimes of states and
// masters.
#include "game/modes/sell/pers_states.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/game_random.h"
#include "tests/game/modes/sell/sell_fixture.h"

namespace selltest {
namespace {

using Rows = std::vector<std::string>;
using SoundNames = std::vector<std::string>;

// Milliseconds per frame: a timer of 2000 takes 20 frames.
constexpr float kDt = 100.0f;

// Rows are indexed by y first, then x, and '.' is open ground.
Rows OpenYard() { return Rows(20, std::string(20, '.')); }

// An open yard with a good's place at (13..14, 4) and a road three cells
// wide along x = 17 to 19 (a walk ends within a cell of its target).
Rows YardWithRoad() {
  Rows rows = OpenYard();
  rows[4][13] = rows[4][14] = '6';
  // Three characters from column 17 on are the last three of 20, so the road runs along the right
  // edge through every row.
  for (auto& row : rows) row.replace(17, 3, "444");
  return rows;
}

// Tests put a character into a state directly, then run frames until the state hands over to the
// next one. Frames are passed the characters they move, so the others in the yard stand still.
class StateTest : public SellTest {
 protected:
  // A dog on the cell following the owner.
  CPersHolder MakeDogOf(const CPersHolder& owner, Cell at) {
    CPersHolder dog = MakePersAt("dog", at, CPers::kKindPasserBy);
    EXPECT_TRUE(dog->SetState(CPers::CStateHolder(new CPersDogState(owner))));
    return dog;
  }
  // Frames until the character's state id changes (at most `limit`).
  int FramesUntilStateChanges(const CPersHolder& pers, int limit) {
    // A change in the first frame gives 1, and no change within the limit gives -1, so "greater
    // than 0" in the tests means that it changed in time. Only ids are compared: a new state with
    // the same id goes unnoticed.
    const int from = pers->GetStateId();
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(kDt, {pers});
      if (pers->GetStateId() != from) return frame;
    }
    return -1;
  }
};

// The pose plays once more than `repeats`, and `leaving` decides whether the exit or the yard
// comes next.
struct IdleCase {
  int repeats;  // the first draw
  bool leaving;
  int plays;
  int next;
};

void PrintTo(const IdleCase& c, std::ostream* os) {
  *os << c.repeats << " repeats" << (c.leaving ? ", leaving" : "");
}

class IdleTest : public StateTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTest, PlaysItsPoseOnceAndOnceMorePerRepeatThenMovesOn) {
  MakeYard(YardWithRoad());
  CPersHolder girl = MakePersAt("girl", Cell(5, 10));
  // Set before the state runs out, because the idle state's successor depends on it.
  girl->SetLeaving(GetParam().leaving);
  // Draws are answered in order: first the repeats, then 1700, which on top of the least timer of
  // 300 gives 2000 ms.
  CScriptedGameRandom source{GetParam().repeats, 1700};  // the first timer 2000 ms
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersIdleState())));
  const auto* idle = static_cast<const CPersIdleState*>(girl->GetState().Get());
  EXPECT_EQ(idle->GetTimer(), 2000.0f);
  EXPECT_EQ(PoseOf(*girl), "girl_idle_1b");

  // The first play is already showing when the loop starts, so the count begins at 1.
  int plays = 1;
  const CPersIdleState* const state = idle;
  IAnimation* shown = girl->GetAnimation().Get();
  // The loop ends once the character has another state object; 200 frames, or 20 s, are the limit
  // if it never does.
  for (int frame = 0; frame < 200 && girl->GetState().Get() == state; ++frame) {
    Frame(kDt, {girl});
    // A new play shows as a new animation object in the idle pose. Comparing the pose alone would
    // miss a repeat of the same one.
    if (girl->GetAnimation().Get() != shown && PoseOf(*girl) == "girl_idle_1b") ++plays;
    shown = girl->GetAnimation().Get();
  }
  EXPECT_EQ(plays, GetParam().plays);
  EXPECT_EQ(girl->GetStateId(), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Repeats, IdleTest,
                         testing::Values(IdleCase{0, false, 1, PersStateYard},
                                         IdleCase{3, false, 4, PersStateYard},
                                         IdleCase{1, true, 2, PersStateExit}));

TEST_F(StateTest, AnIdlerOnTheHiddenRoadPlaysItsRepeatsUnseenAndMovesOn) {
  MakeYard(YardWithRoad());
  // x = 18 lies inside the road at 17 to 19, where characters are not drawn.
  CPersHolder girl = MakePersAt("girl", Cell(18, 10));
  ASSERT_FALSE(girl->GetAnimation()->IsVisible());
  CScriptedGameRandom source{3};  // three repeats, every timer 300 ms
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersIdleState())));
  EXPECT_GT(FramesUntilStateChanges(girl, 80), 0);
  EXPECT_EQ(girl->GetStateId(), PersStateYard);
  EXPECT_FALSE(girl->GetAnimation()->IsVisible());
}

TEST_F(StateTest, TheYardStateWalksToAPlaceThenIdlesAndWithoutAPlaceIdlesAtOnce) {
  MakeYard(YardWithRoad());
  CScriptedGameRandom source;
  CPersHolder girl = MakePersAt("girl", Cell(5, 10));
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersYardState())));
  // More than one frame shows that the character really walked, unlike the yard without a place
  // below, which gives up in frame 1.
  EXPECT_GT(FramesUntilStateChanges(girl, 100), 1);
  EXPECT_EQ(girl->GetStateId(), PersStateIdle);
  // Beside the good's place, which it may not cover.
  EXPECT_LE(std::abs(girl->GetCell().y - 4), 2);
  // The place begins at x = 13, so 11 allows for a stop up to two cells short of it.
  EXPECT_GE(girl->GetCell().x, 11);

  // The second yard has no good's place and so nothing to walk to.
  MakeYard(OpenYard());
  CPersHolder boy = MakePersAt("boy", Cell(5, 10));
  ASSERT_TRUE(boy->SetState(CPers::CStateHolder(new CPersYardState())));
  EXPECT_EQ(FramesUntilStateChanges(boy, 5), 1);
  EXPECT_EQ(boy->GetStateId(), PersStateIdle);
}

TEST_F(StateTest, TheExitWalksFasterToTheRoadWhereTheCharacterIsGone) {
  MakeYard(YardWithRoad());
  CScriptedGameRandom source;
  CPersHolder girl = MakePersAt("girl", Cell(5, 10));
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersExitState())));
  // The factor is raised as the state starts, before any frame has run.
  EXPECT_FLOAT_EQ(girl->GetSpeedFactor(), 1.4f);
  int frames = 0;
  while (!girl->IsGone() && frames++ < 200) Frame(kDt, {girl});
  EXPECT_TRUE(girl->IsGone());
  EXPECT_EQ(grid->GetCell(girl->GetCell()), CPers::kCodeRoad);
  EXPECT_FALSE(girl->GetAnimation()->IsVisible());
}

TEST_F(StateTest, WithNoRouteToAnyRoadALeavingCharacterIdlesAndTriesAgain) {
  MakeYard(OpenYard());
  CScriptedGameRandom source;  // idle timers of 300 ms, no repeats
  CPersHolder girl = MakePersAt("girl", Cell(5, 10));
  girl->SetLeaving(true);
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersExitState())));
  // The exit state finds no road in its first frame and falls back to idling.
  EXPECT_EQ(FramesUntilStateChanges(girl, 5), 1);
  EXPECT_EQ(girl->GetStateId(), PersStateIdle);
  // The character is still marked as leaving, so the end of the idle state leads back to the exit
  // and not to the yard.
  EXPECT_GT(FramesUntilStateChanges(girl, 50), 0);
  EXPECT_EQ(girl->GetStateId(), PersStateExit);
}

TEST_F(StateTest, ALiftedCharacterDrawsOnTopHidesItsShadowAndGivesUpItsNextCell) {
  MakeYard(OpenYard());
  CPersHolder girl = MakePersAt("girl", Cell(5, 10));
  ASSERT_TRUE(girl->GoToCell(Cell(9, 10)));
  // One step is enough to reserve the next cell on the way, (6, 10), which the lift then has to
  // give back.
  girl->Walk(kDt);
  ASSERT_EQ(girl->GetReservedCell(), Cell(6, 10));
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersDragState())));
  UpdateSounds(kDt);

  EXPECT_EQ(girl->GetAnimation()->GetLayer(), 1999);
  EXPECT_FALSE(girl->GetShadow()->IsVisible());
  EXPECT_FALSE(girl->GetShadow()->IsEnabled());
  // The window starts at (3, 9), so the 3s stand at x = 4 and 5 in rows 9 and 10: the two by two
  // cells of a character at (5, 10). A reservation still held for (6, 10) would show at x = 6.
  EXPECT_EQ(Codes(Cell(3, 9), 5, 2), (Rows{".33..", ".33.."}));
  EXPECT_EQ(Played(), SoundNames{"26 npc_take"});
}

// What the drop is given, satisfied or not and with a master or not, and the reaction expected
// from it.
struct DropCase {
  const char* name;
  bool satisfied;
  bool master;
  std::string pose;
  bool moodIcon;
  SoundNames sounds;
  int next;  // once the reaction has played
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTest : public StateTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, APutDownCharacterStandsWhereItWasLetGoAndReacts) {
  const DropCase& c = GetParam();
  MakeYard(YardWithRoad());
  CScriptedGameRandom source;
  CPersHolder owner = MakePersAt("owner", Cell(12, 12));
  CPersHolder girl = MakePersAt("girl", Cell(5, 10));
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersDragState())));
  // The distance between the feet of the two cells moves the character on the screen; the drop has
  // to turn the new position back into the cell (8, 14).
  girl->MoveBy(FeetOf(Cell(8, 14)) - FeetOf(Cell(5, 10)));
  UpdateSounds(kDt);
  // The update above notes the lifting sound, and forgetting it leaves only the drop's own sounds
  // for the check below.
  ForgetPlayed();

  ASSERT_TRUE(girl->SetState(
      CPers::CStateHolder(new CPersDropState(c.satisfied, c.master ? owner : CPersHolder()))));
  UpdateSounds(kDt);
  EXPECT_EQ(girl->GetCell(), Cell(8, 14));
  EXPECT_EQ(girl->GetPosition(), FeetOf(Cell(8, 14)));
  EXPECT_TRUE(girl->GetShadow()->IsVisible());
  EXPECT_EQ(PoseOf(*girl), c.pose);
  EXPECT_EQ(static_cast<bool>(girl->GetMoodIcon()), c.moodIcon);
  // There is an icon to name only in the satisfied case, so the holder is not followed in the
  // others.
  if (c.moodIcon) {
    EXPECT_STREQ(girl->GetMoodIcon()->GetName(), "smile_7");
  }
  EXPECT_EQ(Played(), c.sounds);

  EXPECT_GT(FramesUntilStateChanges(girl, 20), 0);
  EXPECT_EQ(girl->GetStateId(), c.next);
  if (c.next == PersStateDog) {
    EXPECT_EQ(girl->GetMaster(), owner);
  }
}

// A master outweighs satisfaction: the third case is satisfied too, yet it has no pat, icon or
// buyer's sound, and it ends in following.
INSTANTIATE_TEST_SUITE_P(
    Reactions, DropTest,
    testing::Values(DropCase{"satisfied", true, false, "girl_pat_1b", true,
                             SoundNames{"03 buyer_satisf", "25 npc_drop"}, PersStateYard},
                    DropCase{"unsatisfied", false, false, "girl_negation_1b", false,
                             SoundNames{"04 buyer_unsatisf 1", "25 npc_drop"}, PersStateYard},
                    DropCase{"handed to a master", true, true, "girl_idle_1b", false,
                             SoundNames{"25 npc_drop"}, PersStateDog}));

TEST_F(StateTest, ALeavingCharacterPutDownLeavesAndADogPutDownAnywhereFollowsItsMasterAgain) {
  MakeYard(YardWithRoad());
  CScriptedGameRandom source;
  CPersHolder owner = MakePersAt("owner", Cell(12, 12));
  CPersHolder dog = MakeDogOf(owner, Cell(5, 10));
  ASSERT_TRUE(dog->SetState(CPers::CStateHolder(new CPersDragState())));
  // No master is passed, so the dog can only return to the one it had before it was lifted.
  ASSERT_TRUE(dog->SetState(CPers::CStateHolder(new CPersDropState(false, CPersHolder()))));
  // The limit of one frame means the dog goes back to following without a reaction to wait for.
  EXPECT_EQ(FramesUntilStateChanges(dog, 1), 1);
  EXPECT_EQ(dog->GetStateId(), PersStateDog);
  EXPECT_EQ(dog->GetMaster(), owner);

  CPersHolder girl = MakePersAt("girl", Cell(5, 14));
  girl->SetLeaving(true);
  // Even a satisfied drop leads to the exit when the character is leaving, where it would
  // otherwise go back to the yard.
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new CPersDropState(true, CPersHolder()))));
  EXPECT_GT(FramesUntilStateChanges(girl, 20), 0);
  EXPECT_EQ(girl->GetStateId(), PersStateExit);
}

TEST_F(StateTest, ADogNextToItsMasterPausesInStepsOf200MsForAtMost2000MsBeforeItWalksAgain) {
  MakeYard(OpenYard());
  CPersHolder owner = MakePersAt("owner", Cell(10, 10));
  // An unusual speed on the master shows below that the dog takes it over.
  owner->SetSpeedFactor(1.4f);
  // The dog starts diagonally beside its master, so it has no way to walk and begins to pause.
  CPersHolder dog = MakeDogOf(owner, Cell(11, 11));
  const auto* state = static_cast<const CPersDogState*>(dog->GetState().Get());

  std::vector<float> pauses;
  float mostPaused = 0.0f;
  bool resetAfterTheMost = false;
  for (int frame = 0; frame < 60; ++frame) {
    const float before = state->GetPause();
    Frame(kDt, {dog});
    // A pause starts in a frame that began with none left and ended with some; its value is read
    // before any of it has run down.
    if (before <= 0.0f && state->GetPause() > 0.0f) pauses.push_back(state->GetPause());
    // A total back at 0 after 2000 had been reached shows that the dog ended its waiting and
    // counts anew.
    if (mostPaused >= 2000.0f && state->GetPauseTotal() == 0.0f) resetAfterTheMost = true;
    mostPaused = std::max(mostPaused, state->GetPauseTotal());
  }
  EXPECT_FLOAT_EQ(dog->GetSpeedFactor(), 1.4f);
  ASSERT_GE(pauses.size(), 10u);
  for (const float pause : pauses) EXPECT_EQ(pause, 200.0f);
  // Ten pauses of 200 ms make up the 2000, which the total reaches but never passes.
  EXPECT_EQ(mostPaused, 2000.0f);
  EXPECT_TRUE(resetAfterTheMost);
}

TEST_F(StateTest, ADogLeavesThroughTheCellWhereItsMasterLeft) {
  MakeYard(YardWithRoad());
  CScriptedGameRandom source;
  CPersHolder owner = MakePersAt("owner", Cell(12, 10));
  CPersHolder dog = MakeDogOf(owner, Cell(9, 10));
  ASSERT_TRUE(owner->SetState(CPers::CStateHolder(new CPersExitState())));
  // Both move until the dog itself turns to the exit; 300 frames, or 30 s, are the limit.
  for (int frame = 0; frame < 300 && dog->GetStateId() != PersStateExit; ++frame) {
    Frame(kDt, {owner, dog});
  }
  ASSERT_TRUE(owner->IsGone());
  ASSERT_EQ(dog->GetStateId(), PersStateExit);
  const auto* exit = static_cast<const CPersExitState*>(dog->GetState().Get());
  // The dog heads for the very cell its master left by, where a road cell drawn at random could
  // lie far along the edge.
  EXPECT_FALSE(exit->IsRandomRoad());
  EXPECT_EQ(exit->GetTarget(), owner->GetCell());
  for (int frame = 0; frame < 300 && !dog->IsGone(); ++frame) Frame(kDt, {dog});
  EXPECT_TRUE(dog->IsGone());
  // A walk may end one cell beside its target, hence the tolerance of 1 on both axes.
  EXPECT_LE(std::abs(dog->GetCell().x - owner->GetCell().x), 1);
  EXPECT_LE(std::abs(dog->GetCell().y - owner->GetCell().y), 1);
}

// A road down x = 10 from y = 2 to 12: eleven cells, the middle one at y = 7.
Rows RoadColumn() {
  Rows rows = OpenYard();
  for (int y = 2; y <= 12; ++y) rows[y][10] = '4';
  return rows;
}

TEST_F(StateTest, ARoadWalkerAlwaysCrossesToTheOtherHalfOfTheRoad) {
  MakeYard(RoadColumn());
  // Fixed seeds vary the start and the draws and still repeat exactly; the messages name the seed
  // that failed.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    CSeededRandom source(seed);
    // The draw is 0 to 10, so the start lies on the road itself, from y = 2 to 12.
    const int startY = 2 + RandomBelow(11);
    CPersHolder walker = MakePersAt("walker", Cell(10, startY), CPers::kKindPasserBy);
    // The character's holder owns the state; this plain pointer is good only while the walker
    // stays in it.
    auto* road = new CPersRoadState();
    ASSERT_TRUE(walker->SetState(CPers::CStateHolder(road)));
    // Picking is called directly, so the destination can be read before a frame moves the walker.
    road->PickRoadCell();
    const int targetY = walker->GetDestination().y;
    // The middle cell counts with the upper half: from y = 7 the target is 8 to 12, from y = 8 it
    // is 2 to 7.
    if (startY <= 7) {
      EXPECT_GE(targetY, 8) << "seed " << seed << " from " << startY;
    } else {
      EXPECT_LE(targetY, 7) << "seed " << seed << " from " << startY;
    }
    EXPECT_EQ(walker->GetDestination().x, 10);
  }
}

struct ShortRoadCase {
  const char* name;
  std::vector<Cell> road;
  Cell from;
  Cell target;  // (-1, -1): nothing is picked
};

void PrintTo(const ShortRoadCase& c, std::ostream* os) { *os << c.name; }

class ShortRoadTest : public StateTest, public testing::WithParamInterface<ShortRoadCase> {};

TEST_P(ShortRoadTest, AShortRoadGivesItsOnlyTargetOrNoneWhateverTheSourceGives) {
  const ShortRoadCase& c = GetParam();
  Rows rows = OpenYard();
  for (const Cell& cell : c.road) {
    rows[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)] = '4';
  }
  MakeYard(rows);
  // Values beyond any road's length, negative ones and the largest int must still end in a cell of
  // the road.
  for (const int value : {0, 1, 7, -5, INT_MAX}) {
    CScriptedGameRandom source{value, value, value};
    CPersHolder walker = MakePersAt("walker", c.from, CPers::kKindPasserBy);
    auto* road = new CPersRoadState();
    ASSERT_TRUE(walker->SetState(CPers::CStateHolder(road)));
    road->PickRoadCell();
    // A negative x in the case stands for no target, and then the walker must have no path.
    if (c.target.x < 0) {
      EXPECT_TRUE(walker->GetPath().empty()) << value;
    } else {
      EXPECT_EQ(walker->GetDestination(), c.target) << value;
    }
    // Running on covers the walk and the later picks with the same odd draws; nothing more is
    // compared.
    for (int frame = 0; frame < 100; ++frame) Frame(kDt, {walker});
  }
}

// With road cells at y = 8 and 12, a walker at y = 5 belongs to the upper half and gets 12, and
// one at y = 14 gets 8. A single cell is the target from either side.
INSTANTIATE_TEST_SUITE_P(
    Roads, ShortRoadTest,
    testing::Values(
        ShortRoadCase{"none", {}, Cell(5, 5), Cell(-1, -1)},
        ShortRoadCase{"one", {Cell(10, 8)}, Cell(5, 5), Cell(10, 8)},
        ShortRoadCase{"one below", {Cell(10, 3)}, Cell(5, 5), Cell(10, 3)},
        ShortRoadCase{"two from above", {Cell(10, 8), Cell(10, 12)}, Cell(5, 5), Cell(10, 12)},
        ShortRoadCase{"two from below", {Cell(10, 8), Cell(10, 12)}, Cell(5, 14), Cell(10, 8)}));

// A state that switches its character and then still reads its own field,
// as a careless state would: the character keeps it alive until its Update
// has returned.
class SwitchingState : public CPers::CState {
 public:
  // Results go out through pointers because the state no longer exists when the test reads them.
  SwitchingState(bool* destroyed, int* seen)
      : CPers::CState(99), m_destroyed(destroyed), m_seen(seen) {}
  ~SwitchingState() override { *m_destroyed = true; }
  bool Update(const float&) override {
    // This replaces the state whose Update is still running; if the character let go of it here,
    // the read of `m_marker` below would touch freed memory.
    m_owner->SetState(CPers::CStateHolder(new CPersRoadState()));
    *m_seen = m_marker;
    return false;
  }

 private:
  bool* m_destroyed;
  int* m_seen;
  int m_marker = 42;
};

TEST_F(StateTest, AStateThatSwitchesItsCharacterLivesUntilItsUpdateReturns) {
  MakeYard(OpenYard());
  CPersHolder girl = MakePersAt("girl", Cell(5, 5));
  bool destroyed = false;
  int seen = 0;
  ASSERT_TRUE(girl->SetState(CPers::CStateHolder(new SwitchingState(&destroyed, &seen))));
  // Update is called directly, so the checks see the moment right after it returned.
  girl->Update(kDt);
  EXPECT_EQ(seen, 42);
  // The old state must not be kept longer than needed either: it is gone as soon as Update is
  // over.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(girl->GetStateId(), PersStateRoad);
}

TEST_F(StateTest, AMasterRemovedFromTheYardLivesOnWhileItsDogFollowsItAndIsFreedAfter) {
  MakeYard(YardWithRoad());
  CScriptedGameRandom source;
  CPersHolder owner = MakePersAt("owner", Cell(12, 10));
  CPersHolder dog = MakeDogOf(owner, Cell(9, 10));
  ASSERT_TRUE(owner->SetState(CPers::CStateHolder(new CPersExitState())));
  // The loop stops when the master is gone, while the dog may still be on its way.
  for (int frame = 0; frame < 300 && !owner->IsGone(); ++frame) Frame(kDt, {owner, dog});
  ASSERT_TRUE(owner->IsGone());
  // The field drops the gone master; the dog still holds it.
  owner.Reset();
  // From here on only the dog's state keeps the master alive, and the dog needs it to know where
  // to leave.
  for (int frame = 0; frame < 300 && !dog->IsGone(); ++frame) Frame(kDt, {dog});
  EXPECT_TRUE(dog->IsGone());
  dog.Reset();
  // With both characters released, the grid must hold the level's own codes again, with no
  // occupied or reserved cell left behind.
  EXPECT_TRUE(GridAtLevelCodes());
}

}  // namespace
}  // namespace selltest
