// The decoration field's frame: taking items into the hand, dragging and
// dropping them (on tables too), a bought item's click, what blocks input,
// the cheat money and the isometric depth order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/actions/generic_actions.h"
#include "tests/game/modes/decor/decor_field_fixture.h"

namespace decortest {
namespace {

// The lamp stands at cell (35, 35), drawn over (400..420, 450..470).
constexpr TPoint<int> kOnLamp{405, 455};

class DecorFieldFrameTest : public DecorFieldTest {
 protected:
  // A room saved with the objects at the pointer positions of cells.
  void OpenWith(const std::vector<std::pair<size_t, Cell>>& objects) {
    for (const auto& [object, cell] : objects) {
      CStageObjectEntry entry;
      entry.name = Level(kStage).objects.at(object).name;
      entry.flagA = true;
      entry.valueA = InCell(cell.x, cell.y).x;
      entry.valueB = InCell(cell.x, cell.y).y;
      Saved().objects.push_back(entry);
    }
    Player().GetNumVar(PNV_MONEY) = 1000.0f;
    OpenField();
  }
  void Press(const TPoint<int>& at) {
    MoveMouse(at);
    keyset->SetPressed(GK_LBUTTON, true);
  }
  TPoint<int> Drawn(const CDecorItemHolder& item) const {
    const TPoint<float>& at = item->GetAnimation()->GetPosition();
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
  }
};

TEST_F(DecorFieldFrameTest, APressTakesAnItemOnlyInsideTheActiveArea) {
  OpenWith({{kLamp, {35, 35}}});
  field->SetActiveArea(450, 0, 800, 600);
  Press(kOnLamp);
  Frame();
  EXPECT_FALSE(field->GetHeldItem());
  EXPECT_EQ(pickedUp, 0);
  field->SetActiveArea(405, 455, 405, 455);  // the bounds count
  Frame();
  EXPECT_EQ(field->GetHeldItem(), Placed(kLamp));
  EXPECT_EQ(pickedUp, 1);
  EXPECT_TRUE(field->IsDragging());
  EXPECT_FALSE(field->GetItemMenu()->IsShown()) << "no menu while dragging";
  EXPECT_EQ(Placed(kLamp)->GetLayer(), CDecorGameField::kHeldLayer);
}

TEST_F(DecorFieldFrameTest, OfTwoItemsUnderThePointerTheUpperOneIsTaken) {
  // Chairs drawn over (350..370, 425..445) and (360..380, 430..450).
  OpenWith({{kChair, {30, 35}}, {kChair, {31, 35}}});
  std::vector<CDecorItemHolder> chairs;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    if (item->GetName() == Path("chair")) chairs.push_back(item);
  }
  ASSERT_EQ(chairs.size(), 2u);
  Frame();  // layered
  ASSERT_LT(chairs[0]->GetLayer(), chairs[1]->GetLayer());
  Press({365, 440});
  Frame();
  EXPECT_EQ(field->GetHeldItem(), chairs[1]);
}

TEST_F(DecorFieldFrameTest, ADraggedItemLetGoOnAnInvalidSpotGoesBackWithItsMenu) {
  OpenWith({{kLamp, {35, 35}}});
  std::vector<int> looks;
  Play({{0, "mouse 405 455"}, {1, "button down 1"}, {2, "mouse 405 200"}, {4, "button up 1"}}, 6,
       [&](long) { looks.push_back(Placed(kLamp)->GetDisplayState()); });
  const CDecorItemHolder lamp = Placed(kLamp);
  EXPECT_NE(std::find(looks.begin(), looks.end(), CDecorItem::DisplayInvalid), looks.end())
      << "red while held over no floor";
  EXPECT_FALSE(field->GetHeldItem());
  EXPECT_EQ(lamp->GetMode(), CDecorItem::ModePlaced);
  EXPECT_EQ(lamp->GetPosition(), TPoint<int>(400, 455));
  EXPECT_EQ(Drawn(lamp), TPoint<int>(400, 450));
  EXPECT_EQ(field->GetGridManager()->GetGrid()->GetCell({35, 34}), 4);
  EXPECT_EQ(field->GetItemMenu()->GetItem(), lamp);
  EXPECT_TRUE(field->GetItemMenu()->IsShown());
  EXPECT_EQ(Played("10 decor item put"), 0u);
}

TEST_F(DecorFieldFrameTest, ADraggedItemLetGoOnTheFloorStandsThereWithDust) {
  OpenWith({{kLamp, {35, 35}}});
  // 30 px right and 15 down: three cells along x.
  Play({{0, "mouse 405 455"}, {1, "button down 1"}, {2, "mouse 435 470"}, {4, "button up 1"}}, 6);
  const CDecorItemHolder lamp = Placed(kLamp);
  EXPECT_EQ(lamp->GetMode(), CDecorItem::ModePlaced);
  EXPECT_EQ(lamp->GetSnappedCell(), Cell(38, 35));
  EXPECT_EQ(Drawn(lamp), TPoint<int>(430, 465));
  const CGrid& grid = *field->GetGridManager()->GetGrid();
  EXPECT_EQ(grid.GetCell({38, 34}), 4);
  EXPECT_EQ(grid.GetCell({35, 34}), 0);
  EXPECT_EQ(Played("10 decor item put"), 1u);
  // The dust rose while the lamp was still the hand's, one layer below it,
  // at the middle of (430..450, 465..485).
  std::vector<TPoint<float>> dust;
  for (const auto& particle : Particles()) {
    if (particle->layer == CDecorGameField::kHeldLayer - 1) {
      dust.emplace_back(particle->emitterX, particle->emitterY);
    }
  }
  EXPECT_EQ(dust, (std::vector<TPoint<float>>{{440.0f, 475.0f}, {440.0f, 475.0f}}));
}

TEST_F(DecorFieldFrameTest, ABoughtItemDropsAtTheNextClickEvenOverAnotherItem) {
  OpenWith({{kLamp, {35, 35}}});
  MoveMouse(kOnLamp);
  ASSERT_TRUE(Choose(kChair));
  Frame();
  EXPECT_TRUE(field->GetHeldItem()) << "no button: the bought item follows";
  keyset->SetPressed(GK_LBUTTON, true);
  Frame();
  EXPECT_FALSE(field->GetHeldItem());
  EXPECT_EQ(pickedUp, 0) << "the click took nothing";
  const CDecorItemHolder chair = Placed(kChair);
  ASSERT_TRUE(chair);
  // Its anchor 30 px below the pointer: cell (38, 38).
  EXPECT_EQ(chair->GetSnappedCell(), Cell(38, 38));
  EXPECT_EQ(chair->GetMode(), CDecorItem::ModePlaced);
  EXPECT_EQ(Placed(kLamp)->GetMode(), CDecorItem::ModePlaced);
  EXPECT_FALSE(keyset->IsPressed(GK_LBUTTON)) << "the click is used up";
}

TEST_F(DecorFieldFrameTest, ASmallItemStandsOnATableThatCarriesOneAndLeavesItWhenTaken) {
  OpenWith({{kTable, {30, 38}}});
  const CDecorItemHolder table = Placed(kTable);
  BuyAndDrop(kVase, 30, 38);
  const CDecorItemHolder vase = table->GetCarriedItem();
  ASSERT_TRUE(vase);
  EXPECT_TRUE(vase->IsCarried());
  Frame();
  // On the table's top, 20 px above its cell (320, 440).
  EXPECT_EQ(Drawn(vase), TPoint<int>(320, 420));
  EXPECT_LT(table->GetLayer(), vase->GetLayer()) << "the table is drawn behind";

  BuyAndDrop(kVase, 31, 38);
  CDecorItemHolder second;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    if (item->GetName() == Path("vase") && item != vase) second = item;
  }
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->IsCarried()) << "a table carries one item";
  EXPECT_EQ(table->GetCarriedItem(), vase);
  Frame();
  EXPECT_EQ(Drawn(second), TPoint<int>(330, 435)) << "its own lift only";

  // Taken off the table it follows the pointer; the table is free again.
  Press({325, 425});
  Frame();
  ASSERT_EQ(field->GetHeldItem(), vase);
  EXPECT_FALSE(vase->IsCarried());
  EXPECT_FALSE(table->GetCarriedItem());
  MoveMouse({375, 450});
  Frame();
  Frame();
  EXPECT_EQ(Drawn(vase), TPoint<int>(370, 455)) << "five cells on, at its own lift";
}

TEST_F(DecorFieldFrameTest, FootprintsThatOnlyTouchDoNotOverlap) {
  OpenWith({{kTable, {30, 38}}, {kTable, {32, 38}}});
  std::vector<CDecorItemHolder> tables;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    if (item->GetName() == Path("table")) tables.push_back(item);
  }
  ASSERT_EQ(tables.size(), 2u);
  const CDecorItemHolder first = tables[0]->GetSnappedCell().x == 30 ? tables[0] : tables[1];
  CDecorItemHolder found;
  EXPECT_FALSE(field->FindOverlappingItem(first, found));
  EXPECT_FALSE(found);
  // A vase on the first table's right column overlaps only that table.
  BuyAndDrop(kVase, 31, 38);
  ASSERT_TRUE(field->FindOverlappingItem(Placed(kVase), found));
  EXPECT_EQ(found, first);
  EXPECT_EQ(first->GetCarriedItem(), Placed(kVase));
}

TEST_F(DecorFieldFrameTest, APendingActionKeepsThePressWaiting) {
  OpenWith({{kLamp, {35, 35}}});
  field->AddAction(CWaitAction::Create(250.0f));
  Press(kOnLamp);
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    EXPECT_FALSE(field->GetHeldItem()) << frame;
    EXPECT_TRUE(keyset->IsPressed(GK_LBUTTON)) << frame;
  }
  Frame();  // the wait ends in this frame's action pass
  EXPECT_EQ(field->GetHeldItem(), Placed(kLamp));
}

TEST_F(DecorFieldFrameTest, TheCheatNumberOneBringsAThousandAndAnyNumberIsTakenOnce) {
  OpenWith({});
  PendCheat(2);
  Frame();
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 1000.0f);
  EXPECT_EQ(GetCheat()->TakePendingNumber(), -1);
  PendCheat(1);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(field->GetRoomMoney(), 2000.0f);
  EXPECT_EQ(MoneyText(), u"$ 2000");
}

TEST_F(DecorFieldFrameTest, ADropThatReordersTheItemsStillUpdatesEachOfThemOnce) {
  OpenWith({{kLamp, {35, 35}}, {kChair, {30, 30}}, {kTable, {40, 40}}});
  Press(InCell(30, 30) + TPoint<int>(2, -2));
  Frame();
  ASSERT_EQ(field->GetHeldItem(), Placed(kChair));
  // Held over the table, in front of everything; let go it goes back.
  MoveMouse(InCell(40, 40) + TPoint<int>(2, -2));
  Frame();
  Frame();  // the snap follows the position of the frame before
  std::vector<CDecorItemHolder> before = field->GetPlacedItems();
  std::map<CDecorItem*, float> times;
  for (const CDecorItemHolder& item : before) {
    item->GetAnimation()->Play("all", -1, false);
    times[item.Get()] = item->GetAnimation()->GetTime();
  }
  keyset->SetPressed(GK_LBUTTON, false);
  Frame();
  EXPECT_FALSE(field->GetHeldItem());
  EXPECT_NE(field->GetPlacedItems(), before) << "the drop re-sorted the room";
  EXPECT_EQ(Placed(kChair)->GetSnappedCell(), Cell(30, 30));
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    EXPECT_FLOAT_EQ(item->GetAnimation()->GetTime(), times[item.Get()] + playtest::kStep)
        << item->GetName();
  }
}

// --- The depth order ---

class DecorFieldDepthTest : public DecorFieldFrameTest {
 protected:
  // An item of the object at a cell, as the grid snaps it.
  CDecorItemHolder At(size_t object, Cell cell, bool flipped = false) {
    const CDecorItemHolder item = CDecorItem::Create(ObjectOf(object), scene);
    item->SetSnappedCell(cell);
    if (flipped) item->SetFlipped(true);
    return item;
  }
};

TEST_F(DecorFieldDepthTest, TheDepthComparisonFollowsTheOverlapOfTheCellRanges) {
  OpenWith({});
  const struct {
    const char* what;
    size_t a;
    Cell aCell;
    size_t b;
    Cell bCell;
    bool before;
  } cases[] = {
      // The table spans x 30..32 and y 28..30.
      {"both overlap, a table first", kTable, {30, 30}, kChair, {31, 30}, true},
      {"both overlap, the chair first", kChair, {31, 30}, kTable, {30, 30}, false},
      // Equal y ranges do not overlap: only x does, and a lies not behind.
      {"equal rows", kTable, {30, 30}, kTable, {31, 30}, false},
      {"only x, a nearer the back", kChair, {30, 28}, kSofa, {29, 31}, true},
      {"only y, a left", kChair, {28, 30}, kTable, {30, 30}, true},
      {"only y, a right", kChair, {33, 30}, kTable, {30, 31}, false},
      {"neither, smaller sum", kChair, {20, 20}, kChair, {25, 25}, true},
      {"neither, larger sum", kChair, {25, 25}, kChair, {20, 20}, false},
      // A mirrored wall item's back line lies in front of its cell: its
      // rows then overlap the table's, as the plain item's do not.
      {"mirrored wall item", kPicture, {30, 30}, kTable, {30, 32}, false},
      {"plain wall item", kPicture, {30, 30}, kTable, {30, 32}, true},
  };
  for (const auto& c : cases) {
    const bool flipped = c.a == kPicture && std::string(c.what).starts_with("mirrored");
    EXPECT_EQ(CDecorGameField::CompareDepth(*At(c.a, c.aCell, flipped), *At(c.b, c.bCell)),
              c.before)
        << c.what;
  }
}

TEST_F(DecorFieldDepthTest, ThreeTablesEachBehindTheNextSortInBounds) {
  // The first two overlap in neither range, the others in both.
  OpenWith({{kTable, {30, 30}}, {kTable, {30, 32}}, {kTable, {31, 31}}});
  std::vector<CDecorItemHolder> tables;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    if (item->GetName() == Path("table")) tables.push_back(item);
  }
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_TRUE(CDecorGameField::CompareDepth(*tables[0], *tables[1]));
  EXPECT_TRUE(CDecorGameField::CompareDepth(*tables[1], *tables[2]));
  EXPECT_TRUE(CDecorGameField::CompareDepth(*tables[2], *tables[0]));
  field->SortItemsByDepth();
  std::set<int> layers;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) layers.insert(item->GetLayer());
  EXPECT_EQ(layers.size(), field->GetPlacedItems().size()) << "one layer each";
  const CDecorItemList& placed = field->GetPlacedItems();
  EXPECT_TRUE(std::is_sorted(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return CDecorGameField::CompareLayer(*a, *b);
  }));
}

}  // namespace
}  // namespace decortest
