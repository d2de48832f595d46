// The slider: range and value arithmetic, the first-frame measuring, drag,
// track press and step buttons on scripted mouse input, and sliders whose
// visual lacks a cursor or whose track has no length.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace controltest;
using Lines = std::vector<std::string>;

// Three sliders cover the normal case, a visual without a cursor and a cursor that never moves. On
// "volume" the track is 200 pixels for 100 values, so one value is 2 pixels, and the tests derive
// their mouse positions from that.
class Slider : public LayoutControlTest {
 protected:
  void SetUp() override {
    LayoutControlTest::SetUp();
    if (HasFatalFailure()) return;
    const THolder<animtest::FakeAnimationData> knob = builder.Animation("knob");
    builder.Box(*knob, "_knob", 0.0f, 0.0f, 10.0f, 20.0f);
    // A 220 pixel face whose cursor runs from x 110 to x 310 over "all".
    const THolder<animtest::FakeAnimationData> visual = builder.Animation("volume_visual");
    builder.Box(*visual, "_face", 0.0f, 0.0f, 220.0f, 20.0f);
    builder.MovingBox(*visual, "_cursor", {10.0f, 0.0f}, {210.0f, 0.0f}, 0.0f, 0.0f, "knob");
    builder.Box(*layoutData, "_item_volume", 100.0f, 100.0f, 0.0f, 0.0f, "volume_visual");
    // The step buttons are tied to the slider by its name plus "_up" and "_down". They lie outside
    // its face, so a click on them is not a press on the track.
    builder.Button(*layoutData, "volume_up", 50.0f, 100.0f, 20.0f, 20.0f);
    builder.Button(*layoutData, "volume_down", 350.0f, 100.0f, 20.0f, 20.0f);
    // No cursor at all, and a cursor that never moves.
    const THolder<animtest::FakeAnimationData> bare = builder.Animation("bare_visual");
    builder.Box(*bare, "_face", 0.0f, 0.0f, 100.0f, 20.0f);
    builder.Box(*layoutData, "_item_bare", 100.0f, 300.0f, 0.0f, 0.0f, "bare_visual");
    const THolder<animtest::FakeAnimationData> stuck = builder.Animation("stuck_visual");
    builder.Box(*stuck, "_face", 0.0f, 0.0f, 100.0f, 20.0f);
    // A plain box has one position for the whole animation, so the measured start and end of the
    // track coincide.
    builder.Box(*stuck, "_cursor", 40.0f, 0.0f, 0.0f, 0.0f, "knob");
    builder.Box(*layoutData, "_item_stuck", 100.0f, 400.0f, 0.0f, 0.0f, "stuck_visual");
    OpenScreen();
  }

  THolder<CSliderControl> Make(const std::string& name, int value, int minimum = 0,
                               int maximum = 100) {
    const THolder<CSliderControl> slider =
        As<CSliderControl>(screen->CreateSlider(name, value, minimum, maximum, true));
    slider->GetValueChangedEvent().Add(journal.Named("value"));
    return slider;
  }
  // Lines carry no names here, so this counts the notifications of all sliders made in the test
  // together.
  int Notified() const {
    return static_cast<int>(std::count(journal.lines.begin(), journal.lines.end(), "value"));
  }
};

TEST_F(Slider, CreationMeasuresTheTrackPlacesTheValueAndJoinsBehindItsStepButtons) {
  const THolder<CSliderControl> slider = Make("volume", 30);
  EXPECT_EQ(slider->GetValue(), 30);
  EXPECT_FLOAT_EQ(slider->GetTrackStart().x, 110.0f);
  EXPECT_FLOAT_EQ(slider->GetTrackEnd().x, 310.0f);
  // Value 30 lies 60 pixels after the track's start at 110.
  EXPECT_NEAR(slider->GetCursor()->GetPosition().x, 170.0f, 0.01f) << "placed by the visual";
  ASSERT_EQ(screen->GetControlCount(), 3);
  EXPECT_EQ(screen->controls[0]->GetName(), "volume_up");
  EXPECT_EQ(screen->controls[1]->GetName(), "volume_down");
  EXPECT_EQ(screen->controls[2].Get(), slider.Get());
  // The track is measured at creation, but the slider counts as initialised only after its first
  // frame.
  EXPECT_FALSE(slider->IsInitialised());
  run.Run(*screen, 1, {});
  EXPECT_TRUE(slider->IsInitialised());
  EXPECT_EQ(Notified(), 0) << "the first frame sets the value quietly";
  EXPECT_NEAR(slider->GetCursor()->GetPosition().x, 170.0f, 0.01f);
}

// Swapped limits are put in order, and 5..5 is widened to 5..6, so the span is at least 1 and can
// be divided by.
TEST_F(Slider, RangesAreOrderedAndNeverEmptyAndValuesClamp) {
  const struct {
    int minimum, maximum, lo, hi;
  } cases[] = {{100, 0, 0, 100}, {10, 0, 0, 10}, {5, 5, 5, 6}, {0, 100, 0, 100}};
  for (const auto& c : cases) {
    const THolder<CSliderControl> slider = Make("bare", 0, c.minimum, c.maximum);
    EXPECT_EQ(slider->GetMinimum(), c.lo) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(slider->GetMaximum(), c.hi) << c.minimum << ".." << c.maximum;
  }
  const THolder<CSliderControl> slider = Make("volume", 0);
  slider->SetValue(150, true);
  EXPECT_EQ(slider->GetValue(), 100);
  slider->SetValue(-5, true);
  EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(Slider, CoordinatesRoundToTheNearestValue) {
  const THolder<CSliderControl> slider = Make("volume", 0);
  // 101 pixels are 50.5 values and round up to 51, while 100.9 pixels are 50.45 and round down to
  // 50.
  EXPECT_EQ(slider->ValueForCoordinate(110.0f + 101.0f), 51);
  EXPECT_EQ(slider->ValueForCoordinate(110.0f + 100.9f), 50);
  EXPECT_EQ(slider->ValueForCoordinate(110.0f), 0);
  EXPECT_FLOAT_EQ(slider->CoordinateForValue(25), 160.0f);
}

// Two conditions must hold for a notification: the first frame has passed and the second argument
// is false. A changed value is not one of them, so a handler must cope with being told the same
// value again.
TEST_F(Slider, AfterTheFirstFrameEverySetValueNotifiesUnlessQuiet) {
  const THolder<CSliderControl> slider = Make("volume", 40);
  slider->SetValue(60, false);
  EXPECT_EQ(Notified(), 0) << "before the first frame";
  run.Run(*screen, 1, {});
  slider->SetValue(60, false);
  EXPECT_EQ(Notified(), 1) << "also when the value did not change";
  EXPECT_FLOAT_EQ(slider->GetCursor()->GetPosition().x, 230.0f);
  slider->SetValue(20, true);
  EXPECT_EQ(Notified(), 1);
  EXPECT_EQ(slider->GetValue(), 20);
}

// The press at 175 grabs the cursor 5 pixels from its left edge at 170, and that distance is taken
// off each later position: 235 - 5 = 230 gives (230 - 110) / 2 = 60. Positions beyond the track
// give 100 and 0. Neither the press in frame 2 nor the release in frame 6 notifies.
TEST_F(Slider, ADragKeepsTheGrabDistanceStopsAtTheEndAndNotifiesEveryFrame) {
  const THolder<CSliderControl> slider = Make("volume", 30);  // cursor 170..180
  ASSERT_TRUE(run.Script("2 button down 1\n6 button up 1\n"));
  std::vector<int> values;
  run.Run(*screen, 7, {{1, {175, 110}}, {3, {235, 110}}, {4, {500, 110}}, {5, {0, 110}}},
          [&](long) { values.push_back(slider->GetValue()); });
  EXPECT_EQ(values, (std::vector<int>{30, 30, 60, 100, 0, 0, 0}));
  EXPECT_EQ(Notified(), 3) << "frames 3, 4 and 5 of the drag";
  EXPECT_FALSE(slider->IsDragging());
  EXPECT_EQ(PartOf(slider->GetCursor()), "_idle");
  EXPECT_FLOAT_EQ(slider->GetCursor()->GetPosition().x, 110.0f);
}

// At 260 the press misses the cursor at 170..180. The cursor's left edge, not its middle, goes to
// the mouse, which gives (260 - 110) / 2 = 75.
TEST_F(Slider, APressOnTheTrackJumpsThereAndNotifiesTwice) {
  const THolder<CSliderControl> slider = Make("volume", 30);
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  run.Run(*screen, 3, {{1, {260, 110}}});
  EXPECT_EQ(slider->GetValue(), 75);
  EXPECT_EQ(Notified(), 2);
  EXPECT_FALSE(slider->IsDragging());
  EXPECT_FLOAT_EQ(slider->GetCursor()->GetPosition().x, 260.0f);
}

TEST_F(Slider, StepButtonsMoveByTheStepAndAreDisabledAtTheEnds) {
  const THolder<CSliderControl> slider = Make("volume", 30);
  const CControlHolder up = slider->GetUpButton();
  const CControlHolder down = slider->GetDownButton();
  ASSERT_TRUE(up && down);
  // Both clicks are scripted at once; the two runs split them so that the value can be read after
  // each.
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n5 button down 1\n6 button up 1\n"));
  run.Run(*screen, 3, {{1, {60, 110}}});
  EXPECT_EQ(slider->GetValue(), 20) << "up lowers";
  run.Run(*screen, 6, {{4, {360, 110}}});
  EXPECT_EQ(slider->GetValue(), 30) << "down raises";

  slider->SetValue(0, false);
  // The buttons are checked after a frame has run, since the value alone was set by the call
  // before.
  run.Run(*screen, 7, {});
  EXPECT_FALSE(up->IsEnabled());
  EXPECT_TRUE(down->IsEnabled());
  slider->SetValue(100, false);
  run.Run(*screen, 8, {});
  EXPECT_TRUE(up->IsEnabled());
  EXPECT_FALSE(down->IsEnabled());
  // At 50 neither end disables a button, so the state seen next comes from the slider being
  // disabled. It reaches both buttons without another frame.
  slider->SetValue(50, false);
  slider->SetEnabled(false);
  EXPECT_FALSE(up->IsEnabled());
  EXPECT_FALSE(down->IsEnabled());
  slider->SetVisible(false);
  EXPECT_FALSE(up->IsVisible());
  EXPECT_FALSE(down->IsVisible());
}

// The grab itself leaves the value at 30 and notifies nobody, so the single notification comes
// from hiding. The run goes on past the scripted release in frame 4 to show that it does not end
// the drag a second time.
TEST_F(Slider, HidingADragEndsItWithOneNotification) {
  const THolder<CSliderControl> slider = Make("volume", 30);
  ASSERT_TRUE(run.Script("2 button down 1\n4 button up 1\n"));
  run.Run(*screen, 2, {{1, {175, 110}}});
  ASSERT_TRUE(slider->IsDragging());
  slider->SetVisible(false);
  EXPECT_FALSE(slider->IsDragging());
  EXPECT_EQ(Notified(), 1);
  run.Run(*screen, 5, {});
  EXPECT_EQ(Notified(), 1);
}

// Disabling must end a drag just as hiding does, and the later release must again stay silent.
TEST_F(Slider, DisablingADragEndsItWithOneNotification) {
  const THolder<CSliderControl> slider = Make("volume", 30);
  ASSERT_TRUE(run.Script("2 button down 1\n4 button up 1\n"));
  run.Run(*screen, 2, {{1, {175, 110}}});
  ASSERT_TRUE(slider->IsDragging());
  slider->SetEnabled(false);
  EXPECT_FALSE(slider->IsDragging());
  EXPECT_EQ(Notified(), 1);
  run.Run(*screen, 5, {});
  EXPECT_EQ(Notified(), 1);
}

// Without a cursor a press reads as value 0, so "bare" drops from 30. On "stuck" the press at 190
// misses the cursor at 140..150 and counts as a track press, where a length of 0 cannot be divided
// by, so the value stays.
TEST_F(Slider, WithoutACursorOrWithATrackOfNoLengthNothingBreaks) {
  const THolder<CSliderControl> bare = Make("bare", 30);
  const THolder<CSliderControl> stuck = Make("stuck", 30);
  EXPECT_FALSE(bare->GetCursor());
  ASSERT_TRUE(stuck->GetCursor());
  EXPECT_FLOAT_EQ(stuck->GetTrackStart().x, stuck->GetTrackEnd().x);
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n5 button down 1\n6 button up 1\n"));
  run.Run(*screen, 3, {{1, {170, 310}}});
  EXPECT_EQ(bare->GetValue(), 0) << "no cursor stands for the value 0";
  run.Run(*screen, 6, {{4, {190, 410}}});
  EXPECT_EQ(stuck->GetValue(), 30) << "a track of no length keeps the value";
  // Setting by call needs no cursor to place, so the value is still taken.
  bare->SetValue(70, false);
  EXPECT_EQ(bare->GetValue(), 70);
}

}  // namespace
