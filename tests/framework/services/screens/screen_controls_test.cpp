// Controls on a screen: creation by kind with each kind's set-up, lookup by
// name, companions joining ahead of their maker, and the walks of the idle
// phase staying sound when a control creates controls while it runs.
#include <gtest/gtest.h>

#include "framework/services/controls/check_box_control.h"
#include "framework/services/controls/edit_control.h"
#include "framework/services/controls/list_box_control.h"
#include "framework/services/controls/slider_control.h"
#include "tests/framework/services/screens/screen_fixture.h"

namespace {

using namespace screentest;
using namespace ZQ::HGENS;

// Checks how a screen creates, finds, counts and updates its controls. The test screen opens up
// AddControl and reads the control list in order, so the tests can see where a companion lands and
// can insert a control that adds others from its own Update. Screens are made here without being
// activated: creation and lookup work at once, while the idle walk needs Activate and one Update
// to get past the show phase.
class ControlScreen : public CScreenAbstract {
 public:
  using CScreenAbstract::AddControl;
  Journal Names() const {
    Journal names;
    for (const auto& control : m_controls) names.push_back(control->GetName());
    return names;
  }
};

// Counts its updates; a creator adds `spawn` more of its kind while it runs.
class CountingControl : public CBaseControl {
 public:
  CountingControl(ControlScreen* screen, int spawn) : m_screen(screen), m_spawn(spawn) {}
  bool Update(const float&) override {
    ++updates;
    for (int i = 0; i < m_spawn; ++i) {
      made.push_back(m_screen->AddControl(CControlHolder(new CountingControl(m_screen, 0))));
    }
    // Cleared after the loop, so only the first update spawns; with 64 the screen stays at 1 + 64
    // controls however many walks follow.
    m_spawn = 0;
    return true;
  }
  int updates = 0;
  std::vector<CControlHolder> made;

 private:
  // A plain pointer, because the screen's list already holds the control and a holder back to the
  // screen would close a cycle.
  ControlScreen* m_screen;
  int m_spawn;
};

class ScreenControls : public ScreenTest {
 protected:
  ControlScreen* Make(const std::string& layout) {
    THolder<ControlScreen> screen(new ControlScreen());
    // The list takes its own reference before the local holder goes, which keeps the returned
    // pointer valid until TearDown destroys the screen.
    owned.push_back(THolder<IScreen>(screen.Get()));
    screen->Init(layout, {}, nullptr);
    return screen.Get();
  }
};

TEST_F(ScreenControls, EachKindIsBoundCountedAndFoundByItsExactName) {
  AddMenuLayout("controls", {{"ok", CRect{10, 20, 30, 40}}});
  ControlScreen* screen = Make("test.controls");
  const CControlHolder first = screen->CreateButton("ok");
  const CControlHolder second = screen->CreateButton("ok");
  const CControlHolder missing = screen->CreateButton("nowhere");
  ASSERT_TRUE(first && second && missing);
  EXPECT_EQ(screen->GetControl("ok").Get(), first.Get()) << "the older of two of one name";
  EXPECT_FALSE(screen->GetControl("o"));
  EXPECT_FALSE(screen->GetControl("ok "));
  EXPECT_EQ(screen->GetControl("nowhere").Get(), missing.Get());
  EXPECT_EQ(first->m_hitRect, (CRect{10, 20, 30, 40}));
  EXPECT_EQ(missing->m_hitRect, CRect{}) << "a control without a visual still counts";
  EXPECT_EQ(screen->GetControlCount(), 3);
}

TEST_F(ScreenControls, TheSetUpOfEachKindFollowsItsArguments) {
  ControlScreen* screen = Make("test.none");  // controls bind to nothing
  struct Range {
    int value, minimum, maximum;
    int low, high, shown;
  };
  // A maximum below the minimum is raised to it: 10 to 0 becomes 10 to 10, and the value 50 shows
  // as 10. Equal limits are widened by one instead: 5 to 5 becomes 5 to 6, and 0 shows as 5.
  for (const Range& r :
       {Range{50, 10, 0, 0, 10, 10}, Range{0, 5, 5, 5, 6, 5}, Range{7, 0, 100, 0, 100, 7}}) {
    const auto* slider = dynamic_cast<CSliderControl*>(
        screen->CreateSlider("slider", r.value, r.minimum, r.maximum, false).Get());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetMinimum(), r.low);
    EXPECT_EQ(slider->GetMaximum(), r.high);
    EXPECT_EQ(slider->GetValue(), r.shown) << "clamped into the range";
    EXPECT_FALSE(slider->m_horizontal);
  }
  for (const bool checked : {true, false}) {
    const auto* box = dynamic_cast<CCheckBoxControl*>(screen->CreateCheckBox("box", checked).Get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsChecked(), checked);
  }
  const auto* edit = dynamic_cast<CEditControl*>(screen->CreateEdit("edit", 12).Get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->m_maxLength, 12);
  const auto* group = dynamic_cast<CRadioGroupControl*>(screen->CreateRadioGroup("group", 2).Get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetSelectedIndex(), -1) << "an index that is no item's is ignored";
  // Three sliders, two check boxes, one edit and one radio group: a repeated name adds a control
  // and replaces none.
  EXPECT_EQ(screen->GetControlCount(), 7);
}

TEST_F(ScreenControls, AListBoxSliderJoinsAheadOfTheListBoxThatMadeIt) {
  ControlScreen* screen = Make("test.none");
  // The slider enters the list while its list box is still being created, so it comes first; the
  // box made with false adds no companion.
  const CControlHolder list = screen->CreateListBox("players", true);
  const CControlHolder plain = screen->CreateListBox("plain", false);
  EXPECT_EQ(screen->Names(), (Journal{"players_slider", "players", "plain"}));
  const auto* box = dynamic_cast<CListBoxControl*>(list.Get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetSlider().Get(), screen->GetControl("players_slider").Get());
}

TEST_F(ScreenControls, ControlsCreatedDuringTheIdleWalkWaitForTheNextWalk) {
  ControlScreen* screen = Make("test.none");
  // All 64 join the list in the middle of the walk that runs their creator, so that walk has to
  // survive the list growing and still stop before the newcomers.
  THolder<CountingControl> creator(new CountingControl(screen, 64));
  screen->AddControl(CControlHolder(creator.Get()));
  screen->Activate();
  ASSERT_TRUE(screen->Update(16.0f));  // no layout: straight to idle
  ASSERT_TRUE(screen->Update(16.0f));  // the first idle walk
  EXPECT_EQ(creator->updates, 1);
  ASSERT_EQ(creator->made.size(), 64u);
  EXPECT_EQ(static_cast<CountingControl*>(creator->made.back().Get())->updates, 0);
  ASSERT_TRUE(screen->Update(16.0f));
  EXPECT_EQ(static_cast<CountingControl*>(creator->made.front().Get())->updates, 1);
  EXPECT_EQ(screen->GetControlCount(), 65);
}

}  // namespace
