// Picking characters up with the mouse, dragging and dropping them, the
// press on a leaving shopper, and where the mouse is not played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/modes/sell/pers_states.h"
#include "game/modes/sell/sell_mouse_states.h"
#include "tests/game/modes/sell/sell_field_fixture.h"

namespace selltest {
namespace {

// Characters this slow stay on the entry cell they were put on (at speed 0
// a character would snap from cell to cell).
const Looks kStill{1, 1, 0.0001f, true};

// The tests drive the field a frame at a time: the mouse calls only set up the input, and the
// Frame after them lets the field act on it, so every press, move and release that a check depends
// on is followed by its own Frame. Play brings a run past the start delay first. A test that loops
// over cases closes each run with EndRun, so the next Play starts anew.
class SellMouse : public SellFieldTest {
 protected:
  // Anna wants the vase, Ben the lamp; Eve passes by. Nobody walks.
  void SetUp() override {
    SellFieldTest::SetUp();
    AddGood("vase", {3, 3}, 20.0f);
    AddGood("lamp", {6, 3}, 30.0f);
    AddCharacter("anna", kStill);
    AddCharacter("ben", kStill);
    AddOrder("anna", {"vase"});
    AddOrder("ben", {"lamp"});
    AddPasserBy("eve", kStill);
  }
  void Play() {
    Start();
    PastStartDelay();
    Frame();
  }
  int MouseStateId() const { return field->GetMouseState()->GetId(); }
  // The cast is unchecked, so call this only while MouseStateId() is SellMouseIdle. During a drag
  // the current state is of another type.
  const CSellMouseIdleState& Idle() const {
    return static_cast<const CSellMouseIdleState&>(*field->GetMouseState());
  }
};

TEST_F(SellMouse, ADragStartsOnceTheMouseHasMovedThreePixels) {
  struct Case {
    int dx;
    int dy;
    bool drags;
  };
  // The pair 2,2 adds up to 4 pixels over both axes but is only about 2.83 in a straight line, and
  // must not drag, so the sum of the axes is not what counts. The negative values show that the
  // direction makes no difference.
  for (const Case& c : {Case{2, 0, false}, Case{0, -2, false}, Case{2, 2, false}, Case{3, 0, true},
                        Case{0, -3, true}, Case{-3, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    CSeededRandom source(30);
    Play();
    const CPersHolder anna = Customer("anna");
    const Point grip = Grip(*anna);
    MouseAt(grip);
    ButtonDown();
    // The press gets a frame of its own, so that Anna is picked at the grip before the mouse moves
    // away from it.
    Frame();
    EXPECT_EQ(Idle().GetPicked().Get(), anna.Get());
    MouseAt(Point(grip.x + static_cast<float>(c.dx), grip.y + static_cast<float>(c.dy)));
    Frame();
    EXPECT_EQ(MouseStateId(), c.drags ? SellMouseDrag : SellMouseIdle);
    // Compared both ways: below the threshold the character must stay out of the drag state, just
    // as the mouse does.
    EXPECT_EQ(anna->GetStateId() == PersStateDrag, c.drags);
    ButtonUp();
    Frame();
    EXPECT_EQ(MouseStateId(), SellMouseIdle);
    EndRun();
  }
}

TEST_F(SellMouse, APressReleasedInPlaceChangesNothing) {
  CSeededRandom source(31);
  Play();
  const CPersHolder anna = Customer("anna");
  const int state = anna->GetStateId();
  const Point at = anna->GetAnimation()->GetPosition();
  const Cell cell = anna->GetCell();
  MouseAt(Grip(*anna));
  ButtonDown();
  Frame();
  ButtonUp();
  Frame();

  EXPECT_EQ(anna->GetStateId(), state);
  playtest::ExpectNear(anna->GetAnimation()->GetPosition(), at);
  EXPECT_EQ(anna->GetCell(), cell);
  EXPECT_FALSE(Idle().IsPressed());
  EXPECT_EQ(field->GetSales(), 0);
  // The sound comes with the start of a drag, where the next test counts it once, so a mere press
  // must leave it silent.
  EXPECT_EQ(PlayedCount("26 npc_take"), 0);
}

TEST_F(SellMouse, WhileDraggingOnlyTheAnimationFollowsTheMouse) {
  CSeededRandom source(32);
  Play();
  const CPersHolder anna = Customer("anna");
  const Point feet = anna->GetPosition();
  const Point at = anna->GetAnimation()->GetPosition();
  const Cell cell = anna->GetCell();
  const Point grip = Grip(*anna);
  MouseAt(grip);
  ButtonDown();
  Frame();
  // Four pixels are enough to start the drag. The next move then shows where the offset is counted
  // from.
  MouseAt(Point(grip.x - 4.0f, grip.y));
  Frame();
  MouseAt(Point(grip.x - 30.0f, grip.y - 12.5f));
  Frame();

  // The offset runs from the grip, not from the point where the drag began: the picture moves by
  // the full 30 pixels, not by the 26 since the first move.
  playtest::ExpectNear(anna->GetAnimation()->GetPosition(), Point(at.x - 30.0f, at.y - 12.5f));
  playtest::ExpectNear(anna->GetPosition(), feet);
  EXPECT_EQ(anna->GetCell(), cell);
  EXPECT_EQ(field->GetGrid()->GetCell(cell), CPers::kCodeOccupied) << "its cell stays taken";
  EXPECT_FALSE(anna->GetShadow()->IsVisible());
  EXPECT_EQ(anna->GetAnimation()->GetLayer(), CPersDragState::kDragLayer);
  // Two moves were made, but the sound belongs to the pick-up and plays once.
  EXPECT_EQ(PlayedCount("26 npc_take"), 1);
}

TEST_F(SellMouse, ACustomerIsHandedOverAndAPasserByDroppedOnRelease) {
  CSeededRandom source(33);
  Play();
  const Point vase = Good("vase")->GetPosition();
  Drag(Customer("anna"), Point(vase.x, vase.y + 10.0f));
  EXPECT_EQ(field->GetSales(), 1) << "the customer was handed the vase";
  // This must be an ASSERT: the cast in the next line is valid only in the drop state.
  ASSERT_EQ(Customer("anna")->GetStateId(), PersStateDrop);
  EXPECT_TRUE(static_cast<CPersDropState&>(*Customer("anna")->GetState()).IsSatisfied());

  // Eve is wanted by nobody: she is set down unsatisfied.
  const CPersHolder eve = PasserBy("eve");
  // She stands on the road: put her into the yard first.
  eve->RefreshCell(Cell(9, 2));
  // A character that cannot be picked would never reach the drop state, so stop here rather than
  // fail later for the wrong reason.
  ASSERT_TRUE(eve->IsEnabled());
  const Point at = eve->GetAnimation()->GetPosition();
  Drag(eve, Point(at.x - 30.0f, at.y));
  ASSERT_EQ(eve->GetStateId(), PersStateDrop);
  EXPECT_FALSE(static_cast<CPersDropState&>(*eve->GetState()).IsSatisfied());
  EXPECT_EQ(field->GetSales(), 1);
}

TEST_F(SellMouse, ACharacterOnTheHiddenRoadIsNotPicked) {
  CSeededRandom source(34);
  Play();
  const CPersHolder eve = PasserBy("eve");
  ASSERT_EQ(field->GetGrid()->GetCell(eve->GetCell()), CPers::kCodeRoad);
  const Point grip = Grip(*eve);
  // Its picture is still there for the hit test alone.
  ASSERT_TRUE(
      eve->HitTest(ZQ::TPoint<int>(static_cast<int>(grip.x), static_cast<int>(grip.y)), true));
  // The same point that just hit her picture finds nothing to pick, so it is the road that rules
  // her out and not a missed click.
  EXPECT_FALSE(
      field->PickStuffAt(ZQ::TPoint<int>(static_cast<int>(grip.x), static_cast<int>(grip.y))));
  MouseAt(grip);
  ButtonDown();
  Frame();
  // Ten pixels is well past the drag threshold, so only the refused pick keeps the mouse idle.
  MouseAt(Point(grip.x + 10.0f, grip.y));
  Frame();
  EXPECT_EQ(MouseStateId(), SellMouseIdle);
  EXPECT_NE(eve->GetStateId(), PersStateDrag);
}

TEST_F(SellMouse, OverThePanelOrOffTheScreenNoMouseStateRuns) {
  struct Case {
    Point at;
    bool runs;
  };
  // The second point is on the screen but over the panel. The others lie just outside an edge or
  // far below it: -1 is left of the first column and 600 is already below the last row.
  for (const Case& c :
       {Case{{300.0f, 200.0f}, true}, Case{{650.0f, 200.0f}, false}, Case{{-1.0f, 200.0f}, false},
        Case{{300.0f, 600.0f}, false}, Case{{799.0f, 700.0f}, false}}) {
    SCOPED_TRACE(c.at.x);
    CSeededRandom source(35);
    Play();
    MouseAt(c.at);
    ButtonDown();
    Frame();
    EXPECT_EQ(Idle().IsPressed(), c.runs);
    ButtonUp();
    EndRun();
  }
}

TEST_F(SellMouse, APressOnALeavingShopperTellsOnceAndNeverDrags) {
  player.GetNumVar(PNV_TUTORIALS) = 1.0f;
  for (const char* seen : {"sell_welcome", "sell_cards", "sell_time", "sell_hint"}) {
    // With these marked as seen, the field has no step of its own to open. No order here wants two
    // items, so sell_two_step needs no entry.
    player.shownTutorials.push_back(seen);
  }
  CSeededRandom source(36);
  Play();
  const CPersHolder anna = Customer("anna");
  anna->SetLeaving(true);
  // An ordinary message already in the queue makes the order visible: the exit lesson must go in
  // front of it.
  QueueSellTutorialMessage("waiting", false, {}, false);
  const Point grip = Grip(*anna);
  MouseAt(grip);
  ButtonDown();
  Frame();

  ASSERT_EQ(Openings().size(), 1u);
  EXPECT_EQ(Openings()[0].layout, "Tutorial.tutorial_sell");
  EXPECT_EQ(Openings()[0].scene, scene.Get());
  EXPECT_EQ(Openings()[0].queued, (std::vector<std::string>{"sell_shopper_exit", "waiting"}))
      << "urgent: in front";
  EXPECT_FALSE(field->IsActive());
  EXPECT_FALSE(Idle().GetPicked());
  CloseTutorial();

  // The button is still held from the first press, but the pick was dropped, so this long move has
  // nothing to drag.
  MouseAt(Point(grip.x + 10.0f, grip.y));
  Frame();
  EXPECT_EQ(MouseStateId(), SellMouseIdle) << "a leaving shopper is never dragged";
  EXPECT_TRUE(field->IsActive());
  ButtonUp();
  Frame();
  MouseAt(grip);
  ButtonDown();
  Frame();
  EXPECT_EQ(Openings().size(), 1u) << "shown once";
  EXPECT_TRUE(g_TutorialQueue.empty());
}

TEST_F(SellMouse, WithTutorialsOffAPressOnALeavingShopperOnlyDropsThePick) {
  CSeededRandom source(37);
  Play();
  const CPersHolder anna = Customer("anna");
  anna->SetLeaving(true);
  MouseAt(Grip(*anna));
  ButtonDown();
  Frame();
  EXPECT_TRUE(Openings().empty());
  EXPECT_TRUE(g_TutorialQueue.empty());
  EXPECT_TRUE(field->IsActive());
  // The pick is dropped even though no lesson opens, so a later move could not drag her either.
  EXPECT_FALSE(Idle().GetPicked());
}

}  // namespace
}  // namespace selltest
