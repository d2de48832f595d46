/*
 * Checks where found items land in the panel's slots, which sign each slot shows, and which helper
 * names and lines get written. Both fixtures call the lists directly and hand them the found
 * objects as arguments. In the slot list, ShowSlots makes the signs and FillSlots then places the
 * items and switches the signs, so the order of the two calls matters. The helper list is loaded
 * from a level record and then rebuilt from what has been found and what still lies on the field.
 */
#include "game/modes/sort/scroll_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/modes/sort/sort_fixture.h"

namespace {

using namespace sorttest;
using controltest::PartOf;
using playtest::ExpectNear;
using Point = TPoint<float>;

// The item list of the panel: rows of 45, slots of 30, at (35, 215).
class ScrollListTest : public SortTest {
 protected:
  void SetUp() override {
    SortTest::SetUp();
    // Each slot gets one sign of each of these kinds, so the three sprites have to exist before a
    // test asks for slots.
    for (const char* sign :
         {CScrollList::kUnknownPath, CScrollList::kRedPath, CScrollList::kGreenPath}) {
      DefineSpriteAt(sign, 10, 10);
    }
    list->SetPosition(35, 215);
  }
  THolder<IScene> Scene() const { return THolder<IScene>(scene.Get()); }
  // A refresh as the sort field makes it.
  void Refresh(const CSortObjectList& found, int count) {
    // The request must come first, since FillSlots places nothing until slots have been asked for.
    list->ShowSlots(true, Scene(), count);
    list->FillSlots(0.0f, found, IAnimationPtr());
  }
  std::vector<Point> UnknownPositions() const {
    std::vector<Point> positions;
    for (const IAnimationPtr& sign : list->GetUnknownSigns())
      positions.push_back(sign->GetPosition());
    return positions;
  }

  THolder<CScrollList> list = CScrollList::Create(45.0f, 15.0f, 30.0f);
};

// Slots run left to right in steps of 45 and wrap after the fourth, so the fifth sign is back at x
// 35 and one row down, at 215 + 45 = 260.
TEST_F(ScrollListTest, SixSlotsMakeTwoRowsOfFourWithUnknownSigns) {
  Refresh({}, 6);
  EXPECT_EQ(
      UnknownPositions(),
      (std::vector<Point>{{35, 215}, {80, 215}, {125, 215}, {170, 215}, {35, 260}, {80, 260}}));
  for (const IAnimationPtr& sign : list->GetUnknownSigns()) {
    EXPECT_TRUE(sign->IsVisible());
    EXPECT_EQ(sign->GetLayer(), 3280);
    EXPECT_EQ(PartOf(sign), "_show");
  }
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(list->GetRedSigns()[i]->IsVisible());
    EXPECT_FALSE(list->GetGreenSigns()[i]->IsVisible());
  }
}

// Slot n sits in column (n - 1) % 4 and row (n - 1) / 4, whatever the slot count: slot 10 of a
// list of two gives column 1, row 2, which is (35 + 45, 215 + 90). The numbers 0 and -3 share one
// place a column left of the first slot, at 35 - 45 = -10.
TEST_F(ScrollListTest, SlotPositionsCountFromOneAndGoOnPastTheSlots) {
  Refresh({}, 2);
  ExpectNear(list->GetSlotPosition(1), Point(35.0f, 215.0f));
  ExpectNear(list->GetSlotPosition(5), Point(35.0f, 260.0f));
  ExpectNear(list->GetSlotPosition(0), Point(-10.0f, 215.0f));
  ExpectNear(list->GetSlotPosition(-3), Point(-10.0f, 215.0f));
  ExpectNear(list->GetSlotPosition(10), Point(80.0f, 305.0f));
}

// A repeated request adds no second set of signs. ClearSlots takes the old set out of the scene,
// after which a request can bring a new count.
TEST_F(ScrollListTest, ShowSlotsMakesOneSetOfSignsUntilTheyAreCleared) {
  Refresh({}, 3);
  Refresh({}, 3);
  EXPECT_EQ(CountInScene("unknown"), 3u);
  EXPECT_EQ(CountInScene("unknown_red"), 3u);
  // Holding the old sign keeps it alive, so a new one cannot get the same address and upset the
  // pointer comparison below.
  const IAnimationPtr old = list->GetUnknownSigns().front();
  list->ClearSlots();
  EXPECT_EQ(CountInScene("unknown") + CountInScene("unknown_red") + CountInScene("unknown_green"),
            0u);
  Refresh({}, 4);
  ASSERT_EQ(list->GetUnknownSigns().size(), 4u);
  EXPECT_NE(list->GetUnknownSigns().front().Get(), old.Get());
  EXPECT_EQ(CountInScene("unknown"), 4u);
}

TEST_F(ScrollListTest, NoSignsWithoutShowOrWithoutCount) {
  list->ShowSlots(false, Scene(), 4);
  list->ShowSlots(true, Scene(), 0);
  EXPECT_TRUE(list->GetUnknownSigns().empty());
}

// The count is capped at kMaxSlots before signs are made; without the cap this call would set out
// to create a billion of them.
TEST_F(ScrollListTest, AnAbsurdCountFromTheLevelGetsTheMostSlotsAPanelCanHave) {
  list->ShowSlots(true, Scene(), 1000000000);
  EXPECT_EQ(list->GetUnknownSigns().size(), static_cast<size_t>(CScrollList::kMaxSlots));
}

// This index counts from zero, unlike the one of GetSlotPosition: with two slots, 2 is already
// outside. A valid slot gives an empty result too while neither its red nor its green sign shows.
TEST_F(ScrollListTest, GetVisibleSlotOutsideTheSlotsOrWithoutASignIsEmpty) {
  Refresh({}, 2);
  EXPECT_FALSE(list->GetVisibleSlot(-1));
  EXPECT_FALSE(list->GetVisibleSlot(2));
  EXPECT_FALSE(list->GetVisibleSlot(0)) << "nothing found yet";
}

// The list is filled from its back, so the last entry, cheap, takes slot 0. Red means that a
// repair would raise the value, as for broken with 5 now and 20 after; an equal value, 5 and 5,
// gives green. A slot without an item keeps its unknown sign.
TEST_F(ScrollListTest, FoundItemsTakeTheSlotsInTheOrderOfFindingWithTheirSigns) {
  Library("cheap", 10.0f, 5.0f);
  Library("broken", 5.0f, 20.0f, "glue");
  Library("even", 5.0f, 5.0f);
  const CSortObjectHolder cheap = Item("cheap");
  const CSortObjectHolder broken = Item("broken");
  const CSortObjectHolder even = Item("even");
  const CSortObjectList found{even, broken, cheap};  // newest first
  Refresh(found, 4);
  ExpectNear(cheap->GetAnimation()->GetPosition(), Point(35.0f, 215.0f));
  ExpectNear(broken->GetAnimation()->GetPosition(), Point(80.0f, 215.0f));
  ExpectNear(even->GetAnimation()->GetPosition(), Point(125.0f, 215.0f));
  EXPECT_EQ(list->GetVisibleSlot(0), list->GetGreenSigns()[0]);
  EXPECT_EQ(list->GetVisibleSlot(1), list->GetRedSigns()[1]);
  EXPECT_EQ(list->GetVisibleSlot(2), list->GetGreenSigns()[2]) << "a value that does not exceed";
  EXPECT_FALSE(list->GetVisibleSlot(3));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list->GetUnknownSigns()[i]->IsVisible(), i == 3) << i;
  }

  // Refilling with the same items judges the signs anew: after the repair nothing is left to gain,
  // so red turns to green.
  broken->SetRepaired(true);
  Refresh(found, 4);
  EXPECT_EQ(list->GetVisibleSlot(1), list->GetGreenSigns()[1]);
  EXPECT_FALSE(list->GetRedSigns()[1]->IsVisible());
}

// The third item goes to 35 + 2 * 45 = 125 although only two signs of each kind exist, so the sign
// lists must not be indexed by item without a check.
TEST_F(ScrollListTest, ItemsBeyondTheSlotsTakeTheNextPlacesWithoutASign) {
  const CSortObjectHolder first = Item("first");
  const CSortObjectHolder second = Item("second");
  const CSortObjectHolder third = Item("third");
  Refresh({third, second, first}, 2);
  ExpectNear(third->GetAnimation()->GetPosition(), Point(125.0f, 215.0f));
  EXPECT_TRUE(third->IsInSlot());
  EXPECT_EQ(list->GetRedSigns().size(), 2u);
}

// The signs lie on layer 3280 and would cover a lower item. It is lifted to 3300, while one that
// is already higher keeps its layer.
TEST_F(ScrollListTest, AFoundItemBelowTheSignsIsRaisedAboveThem) {
  const CSortObjectHolder low = Item("low");
  const CSortObjectHolder high = Item("high");
  high->SetLayer(4000);
  Refresh({high, low}, 2);
  EXPECT_EQ(low->GetAnimation()->GetLayer(), 3300);
  EXPECT_EQ(high->GetAnimation()->GetLayer(), 4000);
}

TEST_F(ScrollListTest, WithoutARequestFillSlotsPlacesNothing) {
  const CSortObjectHolder cup = Item("cup", 500.0f, 500.0f);
  list->FillSlots(0.0f, {cup}, IAnimationPtr());
  EXPECT_FALSE(cup->IsInSlot());
  ExpectNear(cup->GetAnimation()->GetPosition(), Point(500.0f, 500.0f));
}

// --- The helper list ---

constexpr char kStage[] = "Stage1_1";

class HelperListTest : public SortTest {
 protected:
  void SetUp() override {
    SortTest::SetUp();
    for (int row = 1; row <= 3; ++row) {
      DefineSpriteAt(CHelperScrollList::kLinePath + std::to_string(row), 10, 2);
    }
    THolder<HGENS::CAnimationData> layout = Define("panel");
    for (int row = 1; row <= 3; ++row) AddText(*layout, "_helper_text_" + std::to_string(row));
    panel = Create("panel");
    // Helpers in level order, one the library does not know among them.
    CLevelRecord& level = GetLevelData().GetLevel(kStage);
    for (const char* name : {"h1", "ghost", "h2", "h3", "h4"}) {
      CLevelObjectRecord helper;
      helper.name = Key(name);
      helper.kind = CSortClickObject::kHelperKind;
      level.objects.push_back(helper);
      if (std::string(name) != "ghost") Library(name, 0.0f);
    }
    CLevelObjectRecord item;
    item.name = Key("h1");  // an item of the same name is no helper
    item.kind = CSortClickObject::kItemKind;
    level.objects.push_back(item);
    // Loading comes last because it depends on the level record and the library entries made
    // above.
    helpers->LoadHelpers(kStage);
  }
  // An item needing the helper.
  CSortObjectHolder Needing(const std::string& helper) {
    // The prefix keeps the item's library entry apart from the helper's own.
    Library("for_" + helper, 1.0f, 2.0f, helper);
    return Item("for_" + helper);
  }
  std::vector<std::u16string> Rows() const {
    std::vector<std::u16string> rows;
    for (int row = 1; row <= 3; ++row) {
      const char16_t* text = panel->GetText("_helper_text_" + std::to_string(row));
      rows.push_back(text ? text : u"(none)");
    }
    return rows;
  }

  THolder<CHelperScrollList> helpers = CHelperScrollList::Create(25.0f, 15.0f, 30.0f);
  IAnimationPtr panel;
};

TEST_F(HelperListTest, LoadsTheKnownHelpersOfTheLevelInOrder) {
  std::vector<std::string> keys;
  for (const auto& entry : helpers->GetHelpers()) keys.push_back(entry.keyName);
  EXPECT_EQ(keys, (std::vector<std::string>{Key("h1"), Key("h2"), Key("h3"), Key("h4")}));
  EXPECT_EQ(helpers->GetHelpers().front().displayName, u"h1");
}

// The order of finding does not matter, as the rows follow the level. Four known helpers are
// needed for three rows, so the last in level order, h4, is left out, and ghost takes up no row.
TEST_F(HelperListTest, FourNeededHelpersGiveThreeRowsInLevelOrder) {
  const CSortObjectList found{Needing("h4"), Needing("ghost"), Needing("h3"), Needing("h1"),
                              Needing("h2")};
  helpers->BuildHelperTexts(found, {}, panel);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"h1", u"h2", u"h3"}));
}

// Unused rows are written with a single space, so a name from an earlier build cannot linger
// there. Rows fill from the top: h3 takes the first one although it is third among the loaded
// helpers.
TEST_F(HelperListTest, RowsNotUsedReadABlank) {
  helpers->BuildHelperTexts({Needing("h3"), Needing("ghost")}, {}, panel);
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"h3", u" ", u" "}));
}

// The second argument holds the helpers still on the field. While h2 is among them its line stays
// hidden, and building again without it shows the same line object.
TEST_F(HelperListTest, ARowsLineShowsOnceItsHelperHasLeftTheField) {
  const CSortObjectList found{Needing("h2")};
  const CSortObjectHolder h2 = Object("h2", CSortClickObject::kHelperKind, 0.0f, 0.0f);
  helpers->BuildHelperTexts(found, {h2}, panel);
  ASSERT_EQ(helpers->GetLines().size(), 3u);
  const IAnimationPtr line = helpers->GetLines().front();
  EXPECT_FALSE(line->IsVisible());
  ExpectNear(line->GetPosition(), Point(400.0f, 300.0f));
  helpers->BuildHelperTexts(found, {}, panel);
  EXPECT_TRUE(line->IsVisible());
  EXPECT_EQ(CountInScene("line_1"), 1u) << "the lines are made once";
}

// A needed helper alone is not enough: without a panel to write to, not even the lines are made.
TEST_F(HelperListTest, NothingWithoutAPanelAnimation) {
  helpers->BuildHelperTexts({Needing("h1")}, {}, IAnimationPtr());
  EXPECT_TRUE(helpers->GetLines().empty());
  EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"", u"", u""}));
}

}  // namespace
