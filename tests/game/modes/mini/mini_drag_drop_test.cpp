// Picking items up with the mouse, carrying them, and what a drop does: the
// mouse states, the items' hit and overlap tests, the field's judgement and
// the collect and put-back flights.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/modes/mini/mini_fixture.h"

namespace minitest {
namespace {

using Point = TPoint<float>;
using playtest::ExpectNear;

// An item "key" of 20 x 20 at (100, 100) and its target "box" of 60 x 60 at
// (400, 300), both of pairing 1.
class MiniDrag : public MiniTest {
 protected:
  // The pairing of the box decides how a drop on it is judged: 1 matches the key, anything else
  // does not. The ASSERT_TRUE leaves only this helper, so the calling test runs on after a
  // failure, with an empty key.
  void StartKeyAndBox(int boxPairing = 1) {
    Item("key", 100.0f, 100.0f, 1);
    Target("box", 400.0f, 300.0f, boxPairing);
    StartLevel();
    key = ItemNamed("key");
    ASSERT_TRUE(key);
  }
  int StateId() const { return field->GetMouseState()->GetId(); }
  Point Position(const CMiniItemHolder& item) const { return item->GetAnimation()->GetPosition(); }

  // Held apart from the field's list, so a test can still read the item's animation after the
  // field has let the item go.
  CMiniItemHolder key;
};

// A press alone leaves the mouse idle; the drag state comes one frame later and needs the button
// still down, which it no longer is in frame 3. The move in frame 4 would show an item that had
// been caught all the same.
TEST_F(MiniDrag, APressLetGoInTheNextFrameCarriesNothing) {
  StartKeyAndBox();
  Play("1 mouse 110 110\n2 button down 1\n3 button up 1\n4 mouse 300 300\n", 6, 100.0f,
       [&](long) { EXPECT_EQ(StateId(), CMiniMouseIdleState::kId) << frame; });
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Position(key), Point(100.0f, 100.0f));
}

// The press at (110, 110) grabs the item 10, 10 from its corner, so the mouse at (150, 130) puts
// it at (140, 120) and at (200, 221) at (190, 211). While it is carried its layer is raised by
// 1000, from 10 to 1010, and the drop restores it at once.
TEST_F(MiniDrag, AHeldPressCarriesTheItemFromTheSecondFrameAboveEverythingWithItsGrabOffset) {
  StartKeyAndBox();
  std::vector<std::string> frames;
  Play("1 mouse 110 110\n2 button down 1\n4 mouse 150 130\n5 mouse 200 221\n7 button up 1\n", 8,
       100.0f, [&](long f) {
         // One line of text per frame joins state, layer and position, so a single comparison
         // shows in which frame each of them changes.
         const Point at = Position(key);
         frames.push_back(std::to_string(f) + ": state " + std::to_string(StateId()) + " layer " +
                          std::to_string(key->GetAnimation()->GetLayer()) + " at " +
                          std::to_string(static_cast<int>(at.x)) + "," +
                          std::to_string(static_cast<int>(at.y)));
       });
  EXPECT_EQ(frames, (std::vector<std::string>{
                        "1: state 1 layer 10 at 100,100",
                        "2: state 1 layer 10 at 100,100",
                        "3: state 2 layer 1010 at 100,100",
                        "4: state 2 layer 1010 at 140,120",
                        "5: state 2 layer 1010 at 190,211",
                        "6: state 2 layer 1010 at 190,211",
                        "7: state 1 layer 10 at 190,211",  // dropped on nothing: flies home
                        "8: state 1 layer 10 at 100,100",
                    }));
  // Each entry is the frame number followed by the sound's name: "3 4 Item select" is the sound "4
  // Item select" in frame 3.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"3 4 Item select", "7 8 Wrong drop"}));
}

// The button comes up in frame 6 with the mouse at x 900, beyond the 800 wide screen, and y -3 in
// frame 8 is still outside. The drag therefore lasts until frame 9, when (430, 320) is inside
// again and the drop is judged.
TEST_F(MiniDrag, ALetGoOutsideTheScreenDropsOnlyOnceTheMouseIsBackWhereTheItemWasLeft) {
  StartKeyAndBox();
  Play(
      "1 mouse 110 110\n2 button down 1\n4 mouse 150 130\n5 mouse 900 130\n6 button up 1\n"
      "8 mouse 420 -3\n9 mouse 430 320\n",
      10, 100.0f, [&](long f) {
        // Frame 3 is the first of the drag and frame 8 the last with the mouse outside.
        if (f >= 3 && f <= 8) {
          EXPECT_EQ(StateId(), CMiniMouseDragState::kId) << f;
        }
        if (f == 8) {
          EXPECT_EQ(Position(key), Point(140.0f, 120.0f)) << "left where it was";
        }
      });
  EXPECT_EQ(StateId(), CMiniMouseIdleState::kId);
  // Had the item followed the mouse to (420, 310) it would lie on the box of its own pairing and
  // the sound would be "1 Drop 1".
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"3 4 Item select", "9 8 Wrong drop"}))
      << "judged where it was left, not under the mouse over the box";
  EXPECT_EQ(Position(key), Point(100.0f, 100.0f));
}

// Picking is decided where the button goes down: (90, 90) misses the key, and the button stays
// held while the mouse crosses it in frame 3.
TEST_F(MiniDrag, APressBesideEveryItemPicksNothingEvenWhenTheMouseThenMovesOntoOne) {
  StartKeyAndBox();
  Play("1 mouse 90 90\n2 button down 1\n3 mouse 110 110\n5 mouse 150 150\n", 6, 100.0f,
       [&](long f) { EXPECT_EQ(StateId(), CMiniMouseIdleState::kId) << f; });
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Position(key), Point(100.0f, 100.0f));
}

// The press at (110, 110) lies in both "upper", from 100 to 120, and "lower", from 105 to 125. The
// field lists its items by ascending layer, whatever order they were added in.
TEST_F(MiniDrag, OfTwoItemsUnderThePressTheOneOfTheLowerLayerIsPicked) {
  Item("upper", 100.0f, 100.0f, 1, 5);
  Item("lower", 105.0f, 105.0f, 1, 3);
  Item("middle", 300.0f, 100.0f, 1, 4);
  StartLevel();
  std::vector<std::string> order;
  for (const CMiniItemHolder& item : field->GetItems()) order.push_back(item->GetName());
  EXPECT_EQ(order, (std::vector<std::string>{Key("lower"), Key("middle"), Key("upper")}));

  Play("1 mouse 110 110\n2 button down 1\n", 3, 100.0f);
  ASSERT_EQ(StateId(), CMiniMouseDragState::kId);
  // The cast relies on the state id asserted just before.
  const auto* drag = static_cast<const CMiniMouseDragState*>(field->GetMouseState().Get());
  EXPECT_EQ(drag->GetItem(), ItemNamed("lower"));
  // The item's own layer 3 plus the 1000 of a carried item.
  EXPECT_EQ(drag->GetItem()->GetAnimation()->GetLayer(), 1003);
}

// With or without another item left on the field.
class MiniRightDrop : public MiniDrag, public testing::WithParamInterface<bool> {};

// The scale falls evenly from 1 to 0.1 over two frames of 100 ms, by 0.45 in each. The item stays
// listed at its smallest size in frame 7 and leaves in frame 8; only then is the level won, and
// only if no other item remains.
TEST_P(MiniRightDrop, ShrinksTheItemInPlaceAndTheLevelIsWonWhenItLeavesTheField) {
  const bool last = GetParam();
  Item("key", 100.0f, 100.0f, 1);
  if (!last) Item("spare", 200.0f, 100.0f, 1);
  Target("box", 400.0f, 300.0f, 1);
  StartLevel();
  key = ItemNamed("key");
  // Fetched before the drop, so the same animation shows first the caption part and later the
  // shake part by its start time.
  const IAnimationPtr box = TargetNamed("box")->GetAnimation();
  EXPECT_EQ(box->GetStartTime(), kShowCaptionStart) << "a target shows its caption";
  EXPECT_EQ(key->GetAnimation()->GetStartTime(), 0.0f) << "an item plays nothing";

  std::vector<std::string> frames;
  Play(
      "1 mouse 110 110\n2 button down 1\n4 mouse 420 320\n5 button up 1\n", 9, 100.0f, [&](long f) {
        if (f < 5) return;
        const Point scale = key->GetAnimation()->GetScale();
        // Adding 0.5 rounds the percentage, as a scale a hair under 0.55 would otherwise be cut to
        // 54.
        frames.push_back(std::to_string(f) + ": scale " +
                         std::to_string(static_cast<int>(scale.x * 100.0f + 0.5f)) +
                         (ItemNamed("key") ? " listed" : " gone") + (field->IsWon() ? " won" : ""));
        // The mouse let go at (420, 320), less the grab offset of 10, 10; the shrinking must not
        // shift the position.
        ExpectNear(Position(key), Point(410.0f, 310.0f));
      });
  // Dropped in frame 5; the flight ends in the third frame after.
  const std::string end = last ? " gone won" : " gone";
  EXPECT_EQ(frames, (std::vector<std::string>{"5: scale 100 listed", "6: scale 55 listed",
                                              "7: scale 10 listed", "8: scale 10" + end,
                                              "9: scale 10" + end}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"3 4 Item select", "5 1 Drop 1"}));
  EXPECT_EQ(box->GetStartTime(), kShakeStart) << "the target shakes";
  EXPECT_EQ(field->GetPot(), 500.0f);
  EXPECT_NEAR(key->GetAnimation()->GetOpacity(), 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(CountInScene("key"), 0u) << "its animation left the scene";
  EXPECT_EQ(field->GetRunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Items, MiniRightDrop, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TheLast" : "AnotherLeft");
                         });

// A drop that is not on a target of the item's pairing.
struct MissCase {
  // Also the suffix of the test's name, so it may hold only letters and digits.
  const char* name;
  int boxPairing;
  float dropX, dropY;  // where the mouse lets go; the item lies 10, 10 up left
};

// Found by googletest through the type's namespace; failures then show the case's name instead of
// its raw bytes.
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

class MiniMiss : public MiniDrag, public testing::WithParamInterface<MissCase> {};

// The flight home takes 100 ms, exactly one frame here: the item is still at the drop point in
// frame 5 and back in frame 6. Home is (200, 150), where the drag found it, not the (100, 100) of
// the level record.
TEST_P(MiniMiss, FliesTheItemBackToWhereTheDragBeganInATenthOfASecondKeepingItsSize) {
  const MissCase& c = GetParam();
  StartKeyAndBox(c.boxPairing);
  // It stands elsewhere than the level put it when this drag begins.
  key->GetAnimation()->SetPosition(Point(200.0f, 150.0f));
  const std::string script = "1 mouse 210 160\n2 button down 1\n4 mouse " +
                             std::to_string(static_cast<int>(c.dropX)) + " " +
                             std::to_string(static_cast<int>(c.dropY)) + "\n5 button up 1\n";
  std::vector<Point> positions;
  Play(script, 7, 100.0f, [&](long f) {
    if (f >= 5) positions.push_back(Position(key));
    EXPECT_EQ(key->GetAnimation()->GetScale(), Point(1.0f, 1.0f)) << f;
  });
  // The press at (210, 160) on an item at (200, 150) gives the grab offset of 10, 10.
  const Point dropped(c.dropX - 10.0f, c.dropY - 10.0f);
  EXPECT_EQ(positions, (std::vector<Point>{dropped, Point(200.0f, 150.0f), Point(200.0f, 150.0f)}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"3 4 Item select", "5 8 Wrong drop"}));
  EXPECT_TRUE(ItemNamed("key"));
  EXPECT_EQ(TargetNamed("box")->GetAnimation()->GetStartTime(), kShowCaptionStart) << "no shake";
  EXPECT_EQ(field->GetPot(), 500.0f);
  EXPECT_EQ(field->GetRunningCount(), 0u) << "finished in its arrival frame";
}

// The first drop puts the item at (410, 310), wholly on the box, so only the pairing fails it. The
// second is at (590, 490), clear of the box, which ends at (460, 360). The third starts at x 456
// and so shares only the columns 456 to 459 with it.
const MissCase kMissCases[] = {
    {"OnATargetOfAnotherPairing", 2, 420.0f, 320.0f},
    {"OnNothing", 1, 600.0f, 500.0f},
    // Four pixels of the item over the box's right edge, all between the
    // points the box samples every 5 pixels.
    {"FourPixelsOverTheTargetsEdge", 1, 466.0f, 330.0f},
};

INSTANTIATE_TEST_SUITE_P(Drops, MiniMiss, testing::ValuesIn(kMissCases),
                         [](const testing::TestParamInfo<MissCase>& info) {
                           return std::string(info.param.name);
                         });

// The wrong target listed first, or the right one.
class MiniTwoTargets : public MiniDrag, public testing::WithParamInterface<bool> {};

// The item lands at (430, 310) to (450, 330), inside both targets, which span x 400 to 460 and 420
// to 480. A matching target further down the list does not rescue the drop.
TEST_P(MiniTwoTargets, TheFirstOverlappingTargetOfTheLevelDecidesEvenWithTheWrongPairing) {
  const bool wrongFirst = GetParam();
  Item("key", 100.0f, 100.0f, 1);
  // The first target stands at x 400 in both cases; just the names and pairings change places.
  Target(wrongFirst ? "shelf" : "box", 400.0f, 300.0f, wrongFirst ? 2 : 1);
  Target(wrongFirst ? "box" : "shelf", 420.0f, 300.0f, wrongFirst ? 1 : 2);
  StartLevel();
  Play("1 mouse 110 110\n2 button down 1\n4 mouse 440 320\n5 button up 1\n", 5, 100.0f);
  EXPECT_EQ(Sounds().back(), wrongFirst ? "5 8 Wrong drop" : "5 1 Drop 1");
}

INSTANTIATE_TEST_SUITE_P(Order, MiniTwoTargets, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WrongFirst" : "RightFirst");
                         });

// With a hole in the target's mask under the dropped item, or without.
class MiniMaskedTarget : public MiniDrag, public testing::WithParamInterface<bool> {};

TEST_P(MiniMaskedTarget, AnItemOverATransparentPartOfTheTargetDoesNotOverlapIt) {
  const bool hole = GetParam();
  Item("key", 100.0f, 100.0f, 1);
  Target("ring", 400.0f, 300.0f, 1);
  // Cut after Target, which writes the full mask, and before the level starts. In screen terms the
  // hole runs from (410, 310) to (450, 350) and so contains the whole item.
  if (hole) CutHole("ring", 10, 10, 50, 50);
  StartLevel();
  key = ItemNamed("key");
  // The item covers (420, 320) to (440, 340), well inside the ring's rectangle.
  Play("1 mouse 110 110\n2 button down 1\n4 mouse 430 330\n5 button up 1\n", 5, 100.0f);
  EXPECT_EQ(Sounds().back(), hole ? "5 8 Wrong drop" : "5 1 Drop 1");
  // The script ends with the drop frame, when the item still lies full size where it was let go,
  // so this asks about the same placement the field judged.
  EXPECT_EQ(TargetNamed("ring")->Overlaps(*key), !hole);
}

INSTANTIATE_TEST_SUITE_P(Mask, MiniMaskedTarget, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Hole" : "Whole");
                         });

}  // namespace
}  // namespace minitest
