// The control base and its five states, driven by scripted mouse input on
// the headless engine.
#include <gtest/gtest.h>

#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace controltest;
using Lines = std::vector<std::string>;

// Steps a bare control, with no layout or visual, through hover, press, click, hiding and
// disabling, and compares the events it fires and the state it ends in. SetUp gives it a hit
// rectangle by hand and puts it in the screen's list, so each frame of a run updates it. The
// journal is attached before Reset, so it already holds "leave" and "reset" when a test begins;
// tests interested only in later events clear it first.
class ControlBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.ok());
    control = CControlHolder(new CBaseControl());
    control->Init("plain", CScreenHolder());
    control->m_hitRect = CRect{100, 100, 200, 150};
    journal.Watch(control);
    control->Reset(control, CScreenHolder());
    screen->controls.push_back(control);
  }

  ControlRun run;
  THolder<TestScreen> screen{new TestScreen(IAnimationPtr())};
  CControlHolder control;
  EventJournal journal;
};

const TPoint<int> kOutside{50, 50};
const TPoint<int> kCorner{200, 150};  // the bottom-right bound, inside

TEST_F(ControlBase, OneClickGivesOverDownUpClickOverThenLeave) {
  EXPECT_EQ(journal.lines, (Lines{"leave", "reset"})) << "the base reset starts in Out";
  ASSERT_TRUE(run.Script("3 button down 1\n4 button up 1\n"));
  // Frame 2 enters, 3 presses, 4 releases and 5 leaves. The release gives up, click and a new
  // over, because the pointer is still inside.
  run.Run(*screen, 5, {{1, kOutside}, {2, kCorner}, {5, kOutside}});
  EXPECT_EQ(journal.lines, (Lines{"leave", "reset", "over", "down 200,150 1", "up 200,150 0",
                                  "click 200,150 0", "over", "leave"}));
  EXPECT_FALSE(control->m_hovered);
}

TEST_F(ControlBase, APressThatBeganOutsideNeverClicks) {
  journal.lines.clear();
  ASSERT_TRUE(run.Script("2 button down 1\n4 button up 1\n5 button down 1\n6 button up 1\n"));
  // The button is already held when the pointer enters in frame 3, so that press and its release
  // in frame 4 give no events; frames 5 and 6 make the one click.
  run.Run(*screen, 6, {{1, kOutside}, {3, {150, 120}}});
  EXPECT_EQ(journal.lines,
            (Lines{"over", "down 150,120 1", "up 150,120 0", "click 150,120 0", "over"}))
      << "only the fresh press after the release goes down";
}

TEST_F(ControlBase, LeavingWhileHeldDropsThePressUntilAFreshOne) {
  journal.lines.clear();
  ASSERT_TRUE(run.Script("2 button down 1\n5 button up 1\n6 button down 1\n"));
  // The pointer returns in frame 4 with the button still down, and the release in frame 5 gives
  // neither up nor click.
  run.Run(*screen, 6, {{1, {150, 120}}, {3, kOutside}, {4, {150, 120}}});
  EXPECT_EQ(journal.lines, (Lines{"over", "down 150,120 1", "leave", "over", "down 150,120 1"}));
}

TEST_F(ControlBase, RightAndMiddleButtonsOnlyShowInTheMask) {
  journal.lines.clear();
  ASSERT_TRUE(run.Script("2 button down 2\n3 button down 4\n4 button down 1\n"));
  // Buttons 2 and 4 are held from frames 2 and 3 without a down event; the press in frame 4 brings
  // it, with the mask 1 + 2 + 4 = 7.
  run.Run(*screen, 4, {{1, {150, 120}}});
  EXPECT_EQ(journal.lines, (Lines{"over", "down 150,120 7"}));
}

TEST_F(ControlBase, HitTestCountsAllFourBoundsAsInside) {
  const struct {
    TPoint<int> at;
    bool inside;
  } cases[] = {{{100, 100}, true},  {{200, 150}, true}, {{201, 150}, false},
               {{200, 151}, false}, {{99, 120}, false}, {{150, 99}, false}};
  for (const auto& c : cases) {
    CMouse::GetInstance()->Set(static_cast<float>(c.at.x), static_cast<float>(c.at.y));
    // HitTest writes the pointer position here even when it answers false.
    TPoint<int> read;
    EXPECT_EQ(control->HitTest(read), c.inside) << c.at.x << "," << c.at.y;
    EXPECT_EQ(read, c.at);
  }
}

TEST_F(ControlBase, AnInvisibleControlKeepsItsStateAndFiresNothing) {
  journal.lines.clear();
  control->SetVisible(false);
  control->SetVisible(false);
  const CControlState* before = control->GetState().Get();
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  run.Run(*screen, 3, {{1, {150, 120}}});
  EXPECT_EQ(journal.lines, (Lines{"visible"}));
  EXPECT_EQ(control->GetState().Get(), before);
  control->SetVisible(true);
  // Frame numbers continue from the earlier run, so this is one more frame, with the pointer still
  // at (150, 120) since no new position is given.
  run.Run(*screen, 4, {});
  EXPECT_EQ(journal.lines, (Lines{"visible", "visible", "over"}));
}

TEST_F(ControlBase, EnablingEntersInitAndDisablingSilencesThePointer) {
  journal.lines.clear();
  control->SetEnabled(true);  // already enabled: nothing
  EXPECT_TRUE(journal.lines.empty());
  control->SetEnabled(false);
  EXPECT_EQ(control->GetState()->GetId(), CS_DISABLED);
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  run.Run(*screen, 3, {{1, {150, 120}}});
  EXPECT_EQ(journal.lines, (Lines{"enabled"}));

  control->SetEnabled(true);
  EXPECT_EQ(control->GetState()->GetId(), CS_INIT);
  EXPECT_EQ(journal.lines, (Lines{"enabled", "enabled"})) << "Init fires nothing on entry";
  run.Run(*screen, 4, {});
  EXPECT_EQ(journal.lines, (Lines{"enabled", "enabled", "over"}));
}

struct Disabler {
  void OnClick(CControlHolder control, const TPoint<int>&, int) { control->SetEnabled(false); }
};

TEST_F(ControlBase, AControlDisabledByItsOwnClickStaysDisabled) {
  Disabler disabler;
  // Added after the journal's handler, so "enabled" follows "click". The control must not go on to
  // Over once the handler returns, which would undo the disabling.
  control->GetClickEvent().Add(CreateDelegate(&disabler, &Disabler::OnClick));
  journal.lines.clear();
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  run.Run(*screen, 5, {{1, {150, 120}}});
  EXPECT_EQ(journal.lines,
            (Lines{"over", "down 150,120 1", "up 150,120 0", "click 150,120 0", "enabled"}));
  EXPECT_EQ(control->GetState()->GetId(), CS_DISABLED);
}

// A state whose Enter fails; it reports its own destruction through a flag that must outlive it.
class RefusingState : public CControlState {
 public:
  explicit RefusingState(bool* destroyed) : CControlState(9), m_destroyed(destroyed) {}
  ~RefusingState() override { *m_destroyed = true; }
  bool Enter(CBaseControl*) override { return false; }

 private:
  bool* m_destroyed;
};

TEST_F(ControlBase, AStateThatRefusesEntryIsDroppedAndTheOldOneStays) {
  // Holding the old state keeps its address from being reused, so the pointer comparison below is
  // meaningful.
  const CControlStateHolder before = control->GetState();
  bool destroyed = false;
  EXPECT_FALSE(control->SetState(CControlStateHolder(new RefusingState(&destroyed))));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(control->GetState().Get(), before.Get());
  EXPECT_EQ(control->GetState()->GetId(), CS_OUT);
}

}  // namespace
