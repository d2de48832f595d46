// The push button bound to a layout built in code: visual, caption, hit
// rectangle, looks and the suppressed second over event.
#include <gtest/gtest.h>

#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace controltest;
using Lines = std::vector<std::string>;

// Creates buttons through a test screen over an animation built in code, then checks their
// rectangle, caption, looks and events. SetUp registers the caption text and adds the items before
// OpenScreen turns the layout data into an animation; the fixture's tests then create their
// controls with Make, since the screen starts with none. The journal records events only from the
// moment it is told to watch. The last test stands outside the fixture because its layout is
// nested one level deeper.
class Button : public LayoutControlTest {
 protected:
  void SetUp() override {
    LayoutControlTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check
    // layoutData could be used while still null.
    if (HasFatalFailure()) return;
    AddText("item_ok", u"Fine");
    okVisual = builder.Button(*layoutData, "ok", 100.0f, 100.0f, 80.0f, 30.0f);
    rectVisual = builder.Button(*layoutData, "framed", 300.0f, 100.0f, 200.0f, 200.0f);
    // The rectangle is relative to the visual, so with the item at (300, 100) it spans x 310 to
    // 330 and y 105 to 115 on screen.
    builder.Box(*rectVisual, "_button_rect", 10.0f, 5.0f, 20.0f, 10.0f);
    builder.Button(*layoutData, "nocaption", 0.0f, 400.0f, 10.0f, 10.0f);
    OpenScreen();
  }

  THolder<CButtonControl> Make(const std::string& name) {
    return As<CButtonControl>(screen->CreateButton(name));
  }

  THolder<animtest::FakeAnimationData> okVisual, rectVisual;
};

TEST_F(Button, BindsItsVisualCaptionAndHitRectangleFromTheLayout) {
  const THolder<CButtonControl> ok = Make("ok");
  ASSERT_TRUE(ok->GetVisual());
  EXPECT_STREQ(ok->GetVisual()->GetName(), "ok_visual");
  ASSERT_NE(ok->GetText(), nullptr);
  EXPECT_EQ(std::u16string(ok->GetText()), u"Fine");
  EXPECT_EQ(ok->m_hitRect, (CRect{100, 100, 180, 130}));
  EXPECT_EQ(PartOf(ok->GetVisual()), "_up");
  EXPECT_EQ(ok->GetState()->GetId(), CS_INIT);

  const THolder<CButtonControl> silent = Make("nocaption");
  ASSERT_NE(silent->GetText(), nullptr);
  EXPECT_EQ(std::u16string(silent->GetText()), u"") << "a missing caption key gives an empty text";
}

TEST_F(Button, AMissingItemLeavesAButtonWithoutVisualAtTheTopLeftPixel) {
  const THolder<CButtonControl> ghost = Make("ghost");
  EXPECT_FALSE(ghost->GetVisual());
  EXPECT_EQ(ghost->GetText(), nullptr);
  EXPECT_EQ(ghost->m_hitRect, CRect{});
  ghost->SetText(u"ignored");
  ghost->SetEnabled(false);
  ghost->SetEnabled(true);
  journal.Watch(CControlHolder(ghost.Get()));
  // The bounds count as inside, so an all-zero rectangle still covers one pixel: frame 1 at (1, 0)
  // gives no event, frame 2 gives the over.
  run.Run(*screen, 2, {{1, {1, 0}}, {2, {0, 0}}});
  EXPECT_EQ(journal.lines, (Lines{"over"})) << "only the pixel (0, 0) is inside";
  EXPECT_EQ(screen->GetControlCount(), 1);
}

TEST_F(Button, AButtonRectDrawableIsTheClickableArea) {
  const THolder<CButtonControl> framed = Make("framed");
  EXPECT_EQ(framed->m_hitRect, (CRect{310, 105, 330, 115}));
  // Cleared so that the second check sees a value computed by UpdateHitRect and not the one left
  // from creation.
  framed->m_hitRect = CRect{};
  framed->UpdateHitRect();
  EXPECT_EQ(framed->m_hitRect, (CRect{310, 105, 330, 115}));
}

TEST_F(Button, AClickPlaysItsLooksAndTheOverAfterItIsSilent) {
  const THolder<CButtonControl> ok = Make("ok");
  journal.Watch(CControlHolder(ok.Get()));
  const IAnimationPtr visual = ok->GetVisual();
  std::vector<std::string> looks;
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  // The release in frame 3 clicks and plays _over again without an over line; the second over line
  // comes from frame 5, after the pointer really left in frame 4.
  run.Run(*screen, 6, {{1, {120, 110}}, {4, {10, 10}}, {5, {120, 110}}},
          [&](long) { looks.push_back(PartOf(visual)); });
  EXPECT_EQ(journal.lines,
            (Lines{"over", "down 120,110 1", "up 120,110 0", "click 120,110 0", "leave", "over"}))
      << "no leave at reset, no second over after the click";
  EXPECT_EQ(looks, (Lines{"_over", "_down", "_over", "_leave", "_over", "_over"}));
  EXPECT_TRUE(ok->m_hovered);
}

// The engine latches a press released before the next frame, so a click
// shorter than a frame still fires once.
TEST_F(Button, AClickWithinOneFrameFiresOnce) {
  const THolder<CButtonControl> ok = Make("ok");
  journal.Watch(CControlHolder(ok.Get()));
  ASSERT_TRUE(run.Script("2 button down 1\n2 button up 1\n"));
  run.Run(*screen, 4, {{1, {120, 110}}});
  EXPECT_EQ(journal.lines, (Lines{"over", "down 120,110 1", "up 120,110 0", "click 120,110 0"}));
}

TEST_F(Button, DisablingShowsDisabledAndClearsHoverEnablingShowsUp) {
  const THolder<CButtonControl> ok = Make("ok");
  run.Run(*screen, 1, {{1, {120, 110}}});
  ASSERT_TRUE(ok->m_hovered);
  ok->SetEnabled(false);
  EXPECT_FALSE(ok->m_hovered);
  EXPECT_EQ(PartOf(ok->GetVisual()), "_disabled");
  // No frame runs after this, so the look is _up even though the pointer still rests on the
  // button.
  ok->SetEnabled(true);
  EXPECT_EQ(PartOf(ok->GetVisual()), "_up");
}

TEST_F(Button, HidingHidesTheVisualAndDestroyTakesItApart) {
  const THolder<CButtonControl> ok = Make("ok");
  journal.Watch(CControlHolder(ok.Get()));
  ok->SetVisible(false);
  EXPECT_FALSE(ok->GetVisual()->IsVisible());
  ok->SetVisible(true);
  EXPECT_TRUE(ok->GetVisual()->IsVisible());
  // TearDown destroys the screen's controls again, so Destroy runs twice on this button.
  ok->Destroy();
  EXPECT_EQ(ok->GetVisual()->GetObjectCount(), 0);
  EXPECT_EQ(journal.lines, (Lines{"visible", "visible", "destroyed"}));
}

TEST(ButtonInner, ALayoutHoldingOneHostedAnimationHoldsTheButtonsInside) {
  ControlRun run;
  ASSERT_TRUE(run.ok());
  LayoutBuilder builder;
  const THolder<animtest::FakeAnimationData> outer = builder.Animation("outer");
  const THolder<animtest::FakeAnimationData> inner = builder.Animation("inner");
  // The offsets add up through both levels: 50 + 10 puts the button at (60, 60), and its 40 by 20
  // face ends at (100, 80).
  builder.Box(*outer, "_holder", 50.0f, 50.0f, 0.0f, 0.0f, "inner");
  builder.Button(*inner, "deep", 10.0f, 10.0f, 40.0f, 20.0f);
  const IAnimationPtr layout(outer->CreateAnimation());
  layout->Refresh();
  const THolder<TestScreen> screen(new TestScreen(layout));
  const THolder<CButtonControl> deep = As<CButtonControl>(screen->CreateButton("deep"));
  ASSERT_TRUE(deep->GetVisual());
  EXPECT_EQ(deep->m_hitRect, (CRect{60, 60, 100, 80}));
  screen->DestroyControls();
  layout->Discard();
}

}  // namespace
