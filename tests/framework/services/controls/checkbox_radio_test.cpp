// Check boxes toggled by clicks and shown by composed looks; radio groups
// made of the layout's numbered items keeping one of them checked.
#include <gtest/gtest.h>

#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace controltest;
using Lines = std::vector<std::string>;

// Clicks and direct calls drive check boxes and radio groups, and the journal shows which
// notifications follow and in what order. SetUp lays out one plain item and three numbered ones,
// leaving out number 3 so that group creation meets a gap. The group's items live on the same
// screen as the group, which listens to their clicks: a click first toggles the item, then the
// group settles which one stays checked. Names are switched on in the journal because several
// controls write into it.
class CheckBoxes : public LayoutControlTest {
 protected:
  void SetUp() override {
    LayoutControlTest::SetUp();
    if (HasFatalFailure()) return;
    builder.Button(*layoutData, "sound", 100.0f, 100.0f, 40.0f, 20.0f);
    builder.Button(*layoutData, "mode_radio_1", 100.0f, 200.0f, 30.0f, 20.0f);
    builder.Button(*layoutData, "mode_radio_2", 150.0f, 200.0f, 30.0f, 20.0f);
    builder.Button(*layoutData, "mode_radio_4", 250.0f, 200.0f, 30.0f, 20.0f);
    OpenScreen();
    journal.withNames = true;
  }

  // Subscribes only after the group exists, so the changes made by the initial selection leave no
  // lines; pass -1 for a group with nothing selected.
  THolder<CRadioGroupControl> MakeGroup(int selected) {
    const THolder<CRadioGroupControl> group =
        As<CRadioGroupControl>(screen->CreateRadioGroup("mode", selected));
    for (const auto& item : group->GetItems()) {
      item->GetCheckChangedEvent().Add(journal.Named("check"));
      journal.Watch(CControlHolder(item.Get()));
    }
    group->GetSelectionChangedEvent().Add(journal.Named("selection"));
    group->GetEnabledChangedEvent().Add(journal.Named("enabled"));
    return group;
  }
};

TEST_F(CheckBoxes, AClickTogglesAndNotifiesCheckChangedBeforeClick) {
  const THolder<CCheckBoxControl> box = As<CCheckBoxControl>(screen->CreateCheckBox("sound", true));
  EXPECT_EQ(PartOf(box->GetVisual()), "_up") << "the button's reset plays _up";
  box->GetCheckChangedEvent().Add(journal.Named("check"));
  journal.Watch(CControlHolder(box.Get()));
  // Two clicks take the box from checked to unchecked and back. The toggle comes with the release,
  // which is why the look changes in frames 3 and 6 while the presses in frames 2 and 5 leave it
  // alone.
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n5 button down 1\n6 button up 1\n"));
  std::vector<std::string> looks;
  run.Run(*screen, 6, {{1, {110, 110}}}, [&](long) { looks.push_back(PartOf(box->GetVisual())); });
  EXPECT_EQ(journal.lines,
            (Lines{"sound over", "sound down 110,110 1", "sound up 110,110 0", "sound check",
                   "sound click 110,110 0", "sound over", "sound down 110,110 1",
                   "sound up 110,110 0", "sound check", "sound click 110,110 0", "sound over"}))
      << "a check box has no over suppression";
  EXPECT_EQ(looks, (Lines{"_over_checked", "_over_checked", "_over_unchecked", "_over_unchecked",
                          "_over_unchecked", "_over_checked"}));
  EXPECT_TRUE(box->IsChecked());
}

TEST_F(CheckBoxes, SetCheckedWithTheSameValueDoesNothing) {
  const THolder<CCheckBoxControl> box =
      As<CCheckBoxControl>(screen->CreateCheckBox("sound", false));
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(PartOf(box->GetVisual()), "_unchecked") << "created unchecked: it was toggled once";
  box->GetCheckChangedEvent().Add(journal.Named("check"));
  // Playing an unrelated part marks the visual: had SetChecked played a look, the start time would
  // no longer be that of _idle.
  box->GetVisual()->Play("_idle", 0, false);
  box->SetChecked(false);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(PartOf(box->GetVisual()), "_idle") << "nothing was played";
  box->SetChecked(true);
  EXPECT_EQ(journal.lines, (Lines{"sound check"}));
  EXPECT_EQ(PartOf(box->GetVisual()), "_checked");
}

TEST_F(CheckBoxes, DisabledLooksIgnoreTheHover) {
  const THolder<CCheckBoxControl> box = As<CCheckBoxControl>(screen->CreateCheckBox("sound", true));
  run.Run(*screen, 1, {{1, {110, 110}}});
  ASSERT_EQ(PartOf(box->GetVisual()), "_over_checked");
  box->SetEnabled(false);
  EXPECT_EQ(PartOf(box->GetVisual()), "_disabled_checked");
  // Sets by hand the flag that disabling clears, to show that the disabled look wins; an enabled
  // box would show _over_unchecked here.
  box->m_hovered = true;
  box->SetChecked(false);
  EXPECT_EQ(PartOf(box->GetVisual()), "_disabled_unchecked");
}

TEST_F(CheckBoxes, ARadioGroupTakesItemsUpToTheFirstGap) {
  const THolder<CRadioGroupControl> group = MakeGroup(-1);
  ASSERT_EQ(group->GetItems().size(), 2u) << "item 4 is not looked at";
  EXPECT_EQ(group->GetItems()[0]->GetName(), "mode_radio_1");
  // Item numbers start at 1 but the tag is the zero-based index, so mode_radio_2 carries 1.
  EXPECT_EQ(group->GetItems()[1]->m_tag, 1);
  // The group's rectangle encloses its items: x 100 to 130 and 150 to 180 join into 100 to 180,
  // gap included.
  EXPECT_EQ(group->m_hitRect, (CRect{100, 200, 180, 220}));
  EXPECT_EQ(screen->GetControlCount(), 3) << "the items are controls of the screen, ahead of it";
  EXPECT_EQ(screen->controls[2].Get(), group.Get());
  EXPECT_EQ(group->GetSelectedIndex(), -1);

  const THolder<CRadioGroupControl> empty =
      As<CRadioGroupControl>(screen->CreateRadioGroup("none", -1));
  EXPECT_TRUE(empty->GetItems().empty());
  EXPECT_EQ(empty->m_hitRect, CRect{});
}

TEST_F(CheckBoxes, ClickingAnotherItemMovesTheSelection) {
  const THolder<CRadioGroupControl> group = MakeGroup(0);
  EXPECT_TRUE(group->GetItems()[0]->IsChecked());
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  // The point (160, 210) lies in the second item. Its own toggle gives the first check line,
  // unchecking the old item gives the second, and the selection is reported after both.
  run.Run(*screen, 3, {{1, {160, 210}}});
  // The group's own click handler was subscribed first, so it runs ahead of
  // the journal's click line.
  EXPECT_EQ(journal.lines,
            (Lines{"mode_radio_2 over", "mode_radio_2 down 160,210 1", "mode_radio_2 up 160,210 0",
                   "mode_radio_2 check", "mode_radio_1 check", "mode selection",
                   "mode_radio_2 click 160,210 0", "mode_radio_2 over"}));
  EXPECT_EQ(group->GetSelectedIndex(), 1);
  EXPECT_FALSE(group->GetItems()[0]->IsChecked());
  EXPECT_TRUE(group->GetItems()[1]->IsChecked());
}

TEST_F(CheckBoxes, ClickingTheSelectedItemKeepsItChecked) {
  const THolder<CRadioGroupControl> group = MakeGroup(1);
  ASSERT_TRUE(run.Script("2 button down 1\n3 button up 1\n"));
  run.Run(*screen, 3, {{1, {160, 210}}});
  // The click toggles the selected item off and the group checks it again, hence two check lines
  // from one item; the index stays 1, so there is no selection line.
  EXPECT_EQ(journal.lines,
            (Lines{"mode_radio_2 over", "mode_radio_2 down 160,210 1", "mode_radio_2 up 160,210 0",
                   "mode_radio_2 check", "mode_radio_2 check", "mode_radio_2 click 160,210 0",
                   "mode_radio_2 over"}));
  EXPECT_EQ(group->GetSelectedIndex(), 1);
  EXPECT_TRUE(group->GetItems()[1]->IsChecked());
}

TEST_F(CheckBoxes, SetSelectedIndexUnchecksWithMinusOneAndIgnoresStrangers) {
  const THolder<CRadioGroupControl> group = MakeGroup(0);
  // With two items the usable values are -1, 0 and 1; 7 and -2 are dropped without touching the
  // current selection.
  group->SetSelectedIndex(7);
  group->SetSelectedIndex(-2);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(group->GetSelectedIndex(), 0);
  group->SetSelectedIndex(-1);
  EXPECT_EQ(journal.lines, (Lines{"mode_radio_1 check", "mode selection"}));
  EXPECT_FALSE(group->GetItems()[0]->IsChecked());
  group->SetSelectedIndex(-1);
  EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(CheckBoxes, DisablingTheGroupDisablesEachItemFirst) {
  const THolder<CRadioGroupControl> group = MakeGroup(0);
  // The call reaches the items before the group raises its own event, so a listener of the group
  // already finds them disabled.
  group->SetEnabled(false);
  EXPECT_EQ(journal.lines, (Lines{"mode_radio_1 enabled", "mode_radio_2 enabled", "mode enabled"}));
  for (const auto& item : group->GetItems()) EXPECT_FALSE(item->IsEnabled());
  group->SetVisible(false);
  for (const auto& item : group->GetItems()) EXPECT_FALSE(item->IsVisible());
}

}  // namespace
