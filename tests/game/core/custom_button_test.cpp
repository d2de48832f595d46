/*
 * Checks where a custom button can be hit, which caption it gets and how it reacts to the mouse.
 * Button() creates a visual at (100, 100), keeps it in the fixture and builds the button on it, so
 * a test can move or read the same visual that the button uses. Most tests then change the visual
 * or the mouse, call Update and compare the hit rectangle, the state or the journal of events.
 */
#include "game/core/play/custom_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using playtest::kStep;
using Point = TPoint<float>;

class CustomButtonTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // A 40 x 20 face; the rotate button also has a 10 x 10 "_button_rect"
    // at (30, 5) of it.
    THolder<HGENS::CAnimationData> plain = DefineSprite("bt_plain", 40, 20);
    AddCaption(*plain);
    THolder<HGENS::CAnimationData> rotate = DefineSprite("bt_rotate", 40, 20);
    AddSprite(*rotate, "_button_rect", 30.0f, 5.0f, 10, 10);
    AddCaption(*rotate);
    // The caption is looked up under "item_" plus the button's name. No such text is added for
    // bt_plain, which makes it the case of a missing caption.
    controltest::AddText("item_bt_rotate", u"Turn");
  }
  CCustomButtonHolder Button(const std::string& name, bool follow) {
    visual = Create(name, Point(100.0f, 100.0f));
    return CCustomButton::Create(visual, follow);
  }
  // Where the scene's update would take a moved visual.
  void Move(Point to) {
    visual->SetPosition(to);
    visual->Refresh();
  }
  static std::u16string Caption(const IAnimationPtr& animation) {
    const char16_t* text = animation->GetText("_text");
    // "(none)" keeps a null text apart from an empty one, so the test of bt_plain proves that its
    // caption was set to an empty string.
    return text ? text : u"(none)";
  }
  IAnimationPtr visual;
};

TEST_F(CustomButtonTest, WithoutAButtonRectTheWholeVisualIsHitAndAMissingCaptionIsEmpty) {
  const CCustomButtonHolder button = Button("bt_plain", true);
  EXPECT_EQ(button->GetName(), "bt_plain");
  EXPECT_EQ(button->GetVisual(), visual);
  EXPECT_EQ(button->m_hitRect, (CRect{100, 100, 140, 120}));
  EXPECT_EQ(Caption(visual), u"");
  EXPECT_EQ(button->GetIndex(), 0);
  EXPECT_TRUE(button->GetFollowVisual());
  EXPECT_EQ(controltest::PartOf(visual), "_up");
}

TEST_F(CustomButtonTest, AButtonRectGivesTheHitAreaAndTheNameGivesTheCaption) {
  const CCustomButtonHolder button = Button("bt_rotate", false);
  EXPECT_EQ(button->m_hitRect, (CRect{130, 105, 140, 115}));
  EXPECT_EQ(Caption(visual), u"Turn");
  EXPECT_FALSE(button->GetFollowVisual());
}

TEST_F(CustomButtonTest, FollowingTheVisualMovesTheHitAreaInTheSameFrame) {
  for (const bool follow : {true, false}) {
    const CCustomButtonHolder button = Button("bt_rotate", follow);
    Move(Point(300.0f, 200.0f));
    button->Update(kStep);
    // The rect's offset (30, 5) is added to the new place (300, 200), and its size of 10 x 10
    // gives the far corner (340, 215). Without following, the area from creation stays.
    const CRect expected = follow ? CRect{330, 205, 340, 215} : CRect{130, 105, 140, 115};
    EXPECT_EQ(button->m_hitRect, expected) << (follow ? "following" : "not following");
  }
}

TEST_F(CustomButtonTest, AHiddenButtonKeepsItsStateButFollowsItsVisual) {
  const CCustomButtonHolder button = Button("bt_plain", true);
  button->SetEnabled(false);
  button->SetEnabled(true);
  controltest::EventJournal journal;
  // Watching starts after the switch off and on, so the journal holds nothing of those two calls.
  journal.Watch(CControlHolder(button.Get()));
  button->SetVisible(false);
  // This point lies inside the hit area (100, 100) to (140, 120); the button ignores it because it
  // is hidden, and stays in CS_INIT.
  mouse->Set(110.0f, 110.0f);
  button->Update(kStep);
  EXPECT_EQ(button->GetState()->GetId(), HGENS::CS_INIT);
  Move(Point(500.0f, 100.0f));
  button->Update(kStep);
  EXPECT_EQ(button->m_hitRect, (CRect{500, 100, 540, 120}));
  EXPECT_EQ(journal.lines, std::vector<std::string>{"visible"});
  EXPECT_FALSE(visual->IsVisible());
}

// Reads the index of the button that was clicked.
struct ClickReader {
  std::vector<int> indices;
  void OnClick(CControlHolder control, const TPoint<int>&, int) {
    const auto* button = dynamic_cast<const CCustomButton*>(control.Get());
    indices.push_back(button ? button->GetIndex() : -1);
  }
};

TEST_F(CustomButtonTest, ScriptedMouseInputClicksItAndItsHandlerReadsItsIndex) {
  const CCustomButtonHolder button = Button("bt_rotate", true);
  // A new button has no state until it is switched off and on.
  button->SetEnabled(false);
  button->SetEnabled(true);
  button->SetIndex(3);
  controltest::EventJournal journal;
  journal.Watch(CControlHolder(button.Get()));
  ClickReader reader;
  AddDelegate(button->GetClickEvent(), CreateDelegate(&reader, &ClickReader::OnClick));
  // Over the face but outside the button rect, then onto it, press, release.
  Run("2 mouse 110 110\n3 mouse 135 110\n4 button down 1\n5 button up 1\n6 mouse 10 10\n", 6,
      [&](long) { button->Update(kStep); });
  // The mouse at (110, 110) in frame 2 is left of the rect, which starts at x = 130, so "over"
  // waits for frame 3. The release gives "up" before "click".
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"over", "down 135,110 1", "up 135,110 0",
                                                     "click 135,110 0", "leave"}));
  EXPECT_EQ(reader.indices, std::vector<int>{3});
  EXPECT_EQ(controltest::PartOf(visual), "_leave");
}

}  // namespace
