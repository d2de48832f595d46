// The list box: numbered rows, paging by selection, scrolling through its
// slider, clicks on rows, removal and clearing, and list boxes without rows
// or with rows of no height.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/framework/services/controls/control_fixture.h"

namespace {

using namespace controltest;
using Lines = std::vector<std::string>;

// Provides three kinds of list: "players" with five rows of 20 pixels and a slider, "flat" with
// five rows in a face 3 pixels high, and "empty" with no rows. The journal records events in the
// order they fire, so tests can check sequences as well as counts.
class ListBox : public LayoutControlTest {
 protected:
  void SetUp() override {
    LayoutControlTest::SetUp();
    if (HasFatalFailure()) return;
    const THolder<animtest::FakeAnimationData> row = builder.Animation("row");
    builder.Text(*row, "_text", THolder<IFont>());
    List("players", 100.0f, 100.0f);
    // Three pixels shared by five rows give an integer row height of 0.
    List("flat", 100.0f, 400.0f, 3.0f);
    // The visual has a face to click on but no `_text_` boxes, so the list finds no rows.
    const THolder<animtest::FakeAnimationData> bare = builder.Animation("empty_visual");
    builder.Box(*bare, "_face", 0.0f, 0.0f, 200.0f, 100.0f);
    builder.Box(*layoutData, "_item_empty", 400.0f, 400.0f, 0.0f, 0.0f, "empty_visual");
    // The vertical scroll slider beside "players": its cursor runs 100 px.
    const THolder<animtest::FakeAnimationData> knob = builder.Animation("knob");
    builder.Box(*knob, "_knob", 0.0f, 0.0f, 10.0f, 20.0f);
    const THolder<animtest::FakeAnimationData> bar = builder.Animation("bar_visual");
    builder.Box(*bar, "_face", 0.0f, 0.0f, 10.0f, 120.0f);
    // The path is vertical, from y 0 to y 100; with the 20 pixel knob it fills the 120 pixel bar.
    builder.MovingBox(*bar, "_cursor", {0.0f, 0.0f}, {0.0f, 100.0f}, 0.0f, 0.0f, "knob");
    // The slider is found by the list's name with "_slider" added. Only "players" has such an
    // item, so "empty" asks for a slider that the layout does not offer.
    builder.Box(*layoutData, "_item_players_slider", 310.0f, 100.0f, 0.0f, 0.0f, "bar_visual");
    OpenScreen();
  }

  // A list 200 x `height` with five rows.
  void List(const std::string& name, float x, float y, float height = 100.0f) {
    const THolder<animtest::FakeAnimationData> visual = builder.Animation(name + "_visual");
    builder.Box(*visual, "_face", 0.0f, 0.0f, 200.0f, height);
    // Row names count from 1, while rows and items in the control count from 0.
    for (int n = 1; n <= 5; ++n) {
      builder.Box(*visual, "_text_" + std::to_string(n), 0.0f, 20.0f * (n - 1), 0.0f, 0.0f, "row");
    }
    builder.Box(*layoutData, "_item_" + name, x, y, 0.0f, 0.0f, name + "_visual");
  }
  // The journal is attached after the items are added, so it starts without anything that filling
  // the list may fire. Item texts carry the index from 0, so item "p0" is shown with the number 1.
  THolder<CListBoxControl> Make(const std::string& name, bool withSlider, int items) {
    const THolder<CListBoxControl> list =
        As<CListBoxControl>(screen->CreateListBox(name, withSlider));
    for (int i = 0; i < items; ++i) {
      const std::string text = "p" + std::to_string(i);
      list->AddItem(std::u16string(text.begin(), text.end()));
    }
    screen->UpdateHitRects();
    list->GetSelectionChangedEvent().Add(journal.Named("selection"));
    list->GetScrollEvent().Add(journal.Named("scroll"));
    journal.Watch(CControlHolder(list.Get()));
    return list;
  }
  // What each row shows: its text, "-" when hidden, "*" after the
  // highlighted one.
  static Lines Rows(const THolder<CListBoxControl>& list) {
    Lines rows;
    for (int r = 0; r < list->GetRowCount(); ++r) {
      const IAnimationPtr& row = list->GetRow(r);
      std::string line = "-";
      if (row->IsVisible()) {
        const std::u16string text = row->GetText("_text");
        line.assign(text.begin(), text.end());
      }
      // The highlight is read for hidden rows too, which is how a cleared list can give "-*".
      if (PartOf(row) == "_selected") line += "*";
      rows.push_back(line);
    }
    return rows;
  }
  // One click takes four frames: move, press, release, and a move to (0, 0) that leaves the list.
  // The next click in the same test must therefore start at least four frames later, as in 1, 5,
  // 9.
  void Click(long frame, TPoint<int> at) {
    ASSERT_TRUE(run.Script(std::to_string(frame + 1) + " button down 1\n" +
                           std::to_string(frame + 2) + " button up 1\n"));
    run.Run(*screen, frame + 3, {{frame, at}, {frame + 3, {0, 0}}});
  }
};

// Three items fit into five rows, so the slider exists but stays hidden. Numbers are padded to at
// least two characters, which gives " 1." here and keeps them in line with "10.".
TEST_F(ListBox, ThreeItemsInFiveRowsAreNumberedAndTheSliderHides) {
  const THolder<CListBoxControl> list = Make("players", true, 3);
  EXPECT_EQ(Rows(list), (Lines{" 1. p0*", " 2. p1", " 3. p2", "-", "-"}));
  ASSERT_TRUE(list->GetSlider());
  EXPECT_FALSE(list->GetSlider()->IsVisible());
  EXPECT_EQ(screen->controls[0].Get(), list->GetSlider().Get()) << "the slider joins first";
  EXPECT_EQ(list->GetRowHeight(), 20);
}

TEST_F(ListBox, TheSliderFollowsTheListAndCanBeDropped) {
  const THolder<CListBoxControl> list = Make("players", true, 8);
  // A holder of its own keeps the slider usable after the list has let go of it.
  const THolder<CSliderControl> slider = list->GetSlider();
  ASSERT_TRUE(slider->IsVisible());
  list->SetVisible(false);
  EXPECT_FALSE(slider->IsVisible());
  list->SetVisible(true);
  EXPECT_TRUE(slider->IsVisible());
  list->SetEnabled(false);
  EXPECT_FALSE(slider->IsEnabled());
  EXPECT_EQ(PartOf(list->GetVisual()), "_disabled");
  list->SetEnabled(true);
  EXPECT_TRUE(slider->IsEnabled());
  EXPECT_EQ(PartOf(list->GetVisual()), "_enabled");

  list->SetScrollEnabled(false, CScreenHolder(screen.Get()));
  EXPECT_FALSE(list->GetSlider());
  EXPECT_EQ(slider->GetVisual()->GetObjectCount(), 0) << "destroyed";
  // With eight items the value 100 would scroll a listening list to first index 3.
  slider->SetValue(100, false);
  EXPECT_EQ(list->GetFirstVisible(), 0) << "no longer listened to";
  // Frames must still run with the mouse over the place where the slider was.
  run.Run(*screen, 2, {{1, {315, 150}}});
}

// The first visible item is the start of the selected item's page of five: 6 / 5 * 5 is 5, and 99
// gives 95. Selecting 9 after 11 turns back a page.
TEST_F(ListBox, SelectionTurnsPagesAndNumbersGrow) {
  const THolder<CListBoxControl> list = Make("players", false, 100);
  const struct {
    int select, first;
    std::string lastRow;
  } cases[] = {{6, 5, " 10. p9"}, {11, 10, " 15. p14"}, {9, 5, "10. p9*"}, {99, 95, "100. p99*"}};
  for (const auto& c : cases) {
    list->SetSelectedIndex(c.select);
    EXPECT_EQ(list->GetFirstVisible(), c.first) << c.select;
    EXPECT_EQ(list->GetSelectedIndex(), c.select);
  }
  EXPECT_EQ(Rows(list).back(), "100. p99*");

  const THolder<CListBoxControl> twelve = Make("flat", false, 12);
  twelve->SetSelectedIndex(6);
  EXPECT_EQ(twelve->GetFirstVisible(), 5);
  EXPECT_EQ(Rows(twelve), (Lines{" 6. p5", " 7. p6*", " 8. p7", " 9. p8", "10. p9"}));
  // Page start 10 would leave three rows blank, so the list stops at 7 and the selected item lands
  // in the last row, 11 - 7 = 4.
  twelve->SetSelectedIndex(11);
  EXPECT_EQ(twelve->GetFirstVisible(), 7) << "page 10 limited to 12 - 5";
  EXPECT_EQ(Rows(twelve), (Lines{" 8. p7", " 9. p8", "10. p9", "11. p10", "12. p11*"}));
}

// Eight items in five rows leave 3 scroll steps, so the slider's step is 100 / 3 = 33. The index
// is cut off, not rounded: 66 * 3 / 100 is 1.98 and gives 1, and only the full 100 reaches 3.
TEST_F(ListBox, TheSliderStepAndValueStandForFirstIndexes) {
  const THolder<CListBoxControl> list = Make("players", true, 8);
  const THolder<CSliderControl>& slider = list->GetSlider();
  ASSERT_TRUE(slider->IsVisible());
  EXPECT_EQ(slider->m_step, 33);
  EXPECT_FALSE(slider->m_horizontal);
  const std::pair<int, int> cases[] = {{33, 0}, {66, 1}, {100, 3}, {0, 0}};
  for (const auto& [value, first] : cases) {
    slider->SetValue(value, true);
    EXPECT_EQ(list->GetScrollIndex(), first) << value;
  }
  // A slider does not notify before its first frame, so one has to pass before the scroll event
  // can be expected.
  run.Run(*screen, 1, {});
  journal.lines.clear();
  journal.withNames = true;
  slider->SetValue(100, false);
  EXPECT_EQ(list->GetFirstVisible(), 3);
  // No row has a star because the selected item 0 is now above the visible part: scrolling leaves
  // the selection alone.
  EXPECT_EQ(Rows(list), (Lines{" 4. p3", " 5. p4", " 6. p5", " 7. p6", " 8. p7"}));
  EXPECT_EQ(journal.lines, (Lines{"players_slider scroll"})) << "fired with the slider";
  // Selecting turns the page back to 0 and moves the slider quietly; a notification would scroll
  // the list a second time.
  list->SetSelectedIndex(1);
  EXPECT_EQ(slider->GetValue(), 0) << "synced";
  EXPECT_EQ(journal.lines, (Lines{"players_slider scroll", "players selection"}))
      << "syncing does not scroll";
  EXPECT_EQ(list->GetFirstVisible(), 0);
}

// The row is the distance from the top divided by 20: y 145 gives 45 / 20 = 2. A selection event
// comes between "up" and "click", and only if the row holds an item that is not yet selected.
TEST_F(ListBox, ClicksSelectRowsAndAlwaysFireTheClickEvent) {
  const THolder<CListBoxControl> list = Make("players", false, 3);
  Click(1, {150, 110});  // row 0: already selected
  EXPECT_EQ(journal.lines,
            (Lines{"over", "down 150,110 1", "up 150,110 0", "click 150,110 0", "over", "leave"}));
  journal.lines.clear();
  Click(5, {150, 145});  // row 2
  EXPECT_EQ(journal.lines, (Lines{"over", "down 150,145 1", "up 150,145 0", "selection",
                                  "click 150,145 0", "over", "leave"}));
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  EXPECT_EQ(Rows(list), (Lines{" 1. p0", " 2. p1", " 3. p2*", "-", "-"}));
  journal.lines.clear();
  Click(9, {150, 185});  // row 4: no item
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "selection"), 0);
  EXPECT_EQ(list->GetSelectedIndex(), 2);
}

// The line y 200 still hits the list, and (200 - 100) / 20 is 5, one more than the last row's 4.
// Twelve items are needed so that an item 5 exists to be selected.
TEST_F(ListBox, TheBottomEdgeLineCountsAsTheRowAfterTheLast) {
  const THolder<CListBoxControl> list = Make("players", false, 12);
  Click(1, {150, 200});
  EXPECT_EQ(list->GetSelectedIndex(), 5);
}

// The index is 0 even with no items, so a null selected text is what tells an empty list. The next
// item added is selected without another call.
TEST_F(ListBox, ClearKeepsSelectionZeroAndMovesTheHighlightToTheFirstRow) {
  const THolder<CListBoxControl> list = Make("players", false, 3);
  list->SetSelectedIndex(2);
  list->Clear();
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  EXPECT_EQ(list->GetSelectedText(), nullptr);
  EXPECT_EQ(Rows(list), (Lines{"-*", "-", "-", "-", "-"}));
  list->AddItem(u"again");
  ASSERT_NE(list->GetSelectedText(), nullptr);
  EXPECT_EQ(std::u16string(list->GetSelectedText()), u"again");
  EXPECT_EQ(Rows(list).front(), " 1. again*");
}

TEST_F(ListBox, RemovingTheSelectedItemSelectsTheOneBefore) {
  const THolder<CListBoxControl> list = Make("players", false, 5);
  list->SetSelectedIndex(3);
  list->RemoveItem(3);
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  // Index 0 has nothing before it, so it stays and stands for the item that moves up.
  list->SetSelectedIndex(0);
  list->RemoveItem(0);
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  EXPECT_EQ(std::u16string(list->GetSelectedText()), u"p1") << "now the next item";
  // Indexes outside the list are ignored: of five items only the two valid removals count.
  list->RemoveItem(9);
  list->RemoveItem(-1);
  EXPECT_EQ(list->GetItems().size(), 3u);

  const THolder<CListBoxControl> twelve = Make("flat", false, 12);
  twelve->SetSelectedIndex(11);
  ASSERT_EQ(twelve->GetFirstVisible(), 7);
  // Only the removal of the selected item was seen to lower the index. Here an earlier one goes,
  // the index stays 11 while the eleven items left end at 10, and so there is no selected text.
  twelve->RemoveItem(4);
  EXPECT_EQ(twelve->GetFirstVisible(), 0) << "without a slider the list starts over";
  EXPECT_EQ(twelve->GetSelectedIndex(), 11) << "the selection moved to the next item";
  EXPECT_EQ(twelve->GetSelectedText(), nullptr);
}

TEST_F(ListBox, IndexOfFindsTheFirstEqualItem) {
  const THolder<CListBoxControl> list = Make("players", false, 0);
  list->AddItem(u"ann");
  list->AddItem(u"bob");
  list->AddItem(u"ann");
  EXPECT_EQ(list->IndexOf(u"ann"), 0);
  EXPECT_EQ(list->IndexOf(u"bob"), 1);
  EXPECT_EQ(list->IndexOf(u"cid"), -1);
  // With prepending on, a new item goes to the front and the others move up by one.
  list->m_prepend = true;
  list->AddItem(u"cid");
  EXPECT_EQ(list->IndexOf(u"cid"), 0);
}

// Both the row count and the row height are divisors, for paging and for turning a click into a
// row, and each is 0 in one of these lists. Setting the index by call still works without rows.
TEST_F(ListBox, NoRowsOrRowsOfNoHeightSelectNothingByClickAndNeverDivideByZero) {
  const THolder<CListBoxControl> empty = Make("empty", true, 4);
  EXPECT_EQ(empty->GetRowCount(), 0);
  EXPECT_EQ(empty->GetRowHeight(), 0);
  empty->SetSelectedIndex(3);
  EXPECT_EQ(empty->GetSelectedIndex(), 3);
  EXPECT_EQ(empty->GetFirstVisible(), 0);
  const THolder<CListBoxControl> flat = Make("flat", false, 4);
  EXPECT_EQ(flat->GetRowHeight(), 0) << "3 pixels for 5 rows";
  journal.lines.clear();
  // Both lists write to the same journal, so names are needed to tell their clicks apart.
  journal.withNames = true;
  Click(1, {450, 450});
  Click(5, {150, 401});
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "selection"), 0);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "flat click 150,401 0"), 1);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "empty click 450,450 0"), 1);
  empty->RemoveItem(3);
  empty->Clear();
  EXPECT_EQ(empty->GetSelectedIndex(), 0);
}

}  // namespace
