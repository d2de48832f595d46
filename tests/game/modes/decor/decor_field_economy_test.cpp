// Buying, replacing, turning and selling on the decoration field, and the
// carousel dimming what the field cannot afford.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/modes/decor/decor_selecter.h"
#include "tests/game/modes/decor/decor_field_fixture.h"

namespace decortest {
namespace {

// Drives the decoration field through purchases, turns and sales, and checks the money, the hand,
// the placed items and the grid afterwards. Library records, level records, saved objects and the
// player's money are set before the field is opened. Furniture and wall items go from a purchase
// into the hand, while coverings and replacements take effect in the room at once; what is given
// up credits its price. The turning tests open the field with one saved item among blocked cells,
// so that the free space decides how it turns.
class DecorFieldEconomyTest : public DecorFieldTest {
 protected:
  // The room with the library's prices changed.
  void Prices(const std::vector<std::pair<std::string, float>>& prices) {
    // Changes a copy of the standard records and loads the whole list, so items not named keep
    // their prices. A name that matches no record is passed over silently.
    std::vector<CLibRecord> records = Library();
    for (CLibRecord& record : records) {
      for (const auto& [name, price] : prices) {
        if (record.name == Path(name)) record.price = price;
      }
    }
    LoadLibrary(records);
  }
  float Money() const { return field->GetRoomMoney(); }
};

TEST_F(DecorFieldEconomyTest, AReplacementIsAffordableWithThePriceOfWhatItReplaces) {
  // Both candidates cost 150, so only the credit for the replaced cupboard separates them: 100 +
  // 60 is enough, 100 alone is not.
  Prices({{"cupboard_01", 60.0f}, {"cupboard_02", 150.0f}, {"sofa_01", 150.0f}});
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  EXPECT_TRUE(field->CanAfford(Item(kCupboardReplacement))) << "100 + 60 >= 150";
  EXPECT_FALSE(field->CanAfford(Item(kSofa))) << "it replaces nothing";
  field->AddMoney(50.0f);
  EXPECT_TRUE(field->CanAfford(Item(kSofa))) << "exactly the price";
}

TEST_F(DecorFieldEconomyTest, ANewWallCoveringCostsItsPriceLessTheOldOnesAndTheCatalogueKeepsIt) {
  Player().GetNumVar(PNV_MONEY) = 500.0f;
  OpenField();
  ASSERT_TRUE(Choose(kBlueWall));
  EXPECT_FLOAT_EQ(Money(), 450.0f);
  // Bought directly rather than through Choose, so the test keeps hold of the offered item and can
  // see that the field placed another one and left this one in the catalogue.
  const CDecorItemHolder green = CDecorItem::Create(ObjectOf(kGreenWall), scene);
  field->Buy(green);
  EXPECT_FLOAT_EQ(Money(), 420.0f) << "80 over 50 costs 30";
  EXPECT_EQ(field->GetRoom()->GetWallTexture(), "wall_4");
  ASSERT_TRUE(field->GetWallCovering());
  EXPECT_NE(field->GetWallCovering(), green) << "the covering is an item of its own";
  EXPECT_EQ(field->GetWallCovering()->GetMode(), CDecorItem::ModePlaced);
  EXPECT_EQ(green->GetMode(), CDecorItem::ModeCatalogue);
  EXPECT_FALSE(field->GetHeldItem()) << "coverings never enter the hand";
}

TEST_F(DecorFieldEconomyTest, BuyingWhileABoughtItemIsInTheHandSellsThatOneBackFirst) {
  Player().GetNumVar(PNV_MONEY) = 500.0f;
  OpenField();
  ASSERT_TRUE(Choose(kSofa));
  const CDecorItemHolder sofa = field->GetHeldItem();
  ASSERT_TRUE(sofa);
  EXPECT_FLOAT_EQ(Money(), 350.0f);
  EXPECT_TRUE(field->IsNewItem());
  EXPECT_TRUE(field->IsDragging());
  // The sofa's 150 comes back before the table's 60 is taken: 350 + 150 - 60 = 440.
  ASSERT_TRUE(Choose(kTable));
  Frame();
  EXPECT_FLOAT_EQ(Money(), 440.0f);
  EXPECT_EQ(Played("11 decor item remove"), 1u);
  ASSERT_TRUE(field->GetHeldItem());
  EXPECT_STREQ(field->GetHeldItem()->GetAnimation()->GetName(), "table");
  // The sofa must be sold, not dropped into the room, or the player would have both the item and
  // its price.
  EXPECT_EQ(std::count(field->GetPlacedItems().begin(), field->GetPlacedItems().end(), sofa), 0);

  // A covering bought meanwhile sells the table and leaves the hand empty:
  // the next press takes a placed item.
  ASSERT_TRUE(Choose(kRedFloor));
  EXPECT_FLOAT_EQ(Money(), 470.0f);
  EXPECT_FALSE(field->GetHeldItem());
  EXPECT_FALSE(field->IsDragging());
  EXPECT_FALSE(field->IsNewItem());
  MoveMouse(InCell(35, 35) + TPoint<int>(5, 2));  // on the lamp
  // Taking the lamp shows that nothing of the sold table's drag is left: a field that still
  // believed it held an item would not pick up another.
  keyset->SetPressed(GK_LBUTTON, true);
  Frame();
  EXPECT_EQ(field->GetHeldItem(), Placed(kLamp));
}

TEST_F(DecorFieldEconomyTest, AReplacementChangesEveryVariantAndRefundsTheFirstOnly) {
  CLevelRecord level = Level(kStage);
  // A second cupboard of the same name in another place, so one replacement has two items to
  // change.
  CLevelObjectRecord second = level.objects[kCupboard];
  second.x = 500.0f;
  level.objects.push_back(second);
  LoadLevels({level});
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  ASSERT_TRUE(Choose(kCupboardReplacement));
  // Refunding both cupboards would give 100 - 70 + 80 = 110.
  EXPECT_FLOAT_EQ(Money(), 70.0f) << "100 - 70 + 40";
  int changed = 0;
  for (const CDecorItemHolder& item : field->GetPlacedItems()) {
    // A changed item keeps the name it was placed under; only its view and library record become
    // those of the replacement. That is why the old name still finds it here.
    if (item->GetName() != Path("cupboard_01")) continue;
    EXPECT_STREQ(item->GetAnimation()->GetName(), "cupboard_02");
    EXPECT_EQ(item->GetLibrary().name, Path("cupboard_02"));
    EXPECT_EQ(item->GetMode(), CDecorItem::ModePlaced);
    ++changed;
  }
  // Guards the loop above, which would pass without checking anything if no item matched.
  EXPECT_EQ(changed, 2);
  EXPECT_FALSE(field->GetHeldItem()) << "a replacement never enters the hand";
}

TEST_F(DecorFieldEconomyTest, OnlyWhatTookEffectIsCharged) {
  CLevelRecord level = Level(kStage);
  // With this kind the cupboard never becomes a placed item, so the replacement bought below finds
  // no target.
  level.objects[kCupboard].kind = 99;  // ignored: nothing to replace
  LoadLevels({level});
  Player().GetNumVar(PNV_MONEY) = 300.0f;
  OpenField();
  ASSERT_TRUE(Choose(kSofa));
  // The replacement has nothing to replace: only the held sofa is sold.
  field->Buy(CDecorItem::Create(ObjectOf(kCupboardReplacement), scene));
  // The sofa left 150, and its sale brings back 150. Charging the replacement's 70 as well would
  // leave 230.
  EXPECT_FLOAT_EQ(Money(), 300.0f);
  EXPECT_FALSE(field->GetHeldItem());
  // An item standing from the start costs nothing either.
  field->Buy(CDecorItem::Create(ObjectOf(kLamp), scene));
  EXPECT_FLOAT_EQ(Money(), 300.0f);
}

TEST_F(DecorFieldEconomyTest, ANameShorterThanAVariantSuffixNeitherReplacesNorIsReplaced) {
  // The base is the name without its last three characters, the length of a suffix such as "_01".
  // Names of three characters or fewer give an empty base.
  const struct {
    const char* name;
    const char* base;
  } cases[] = {
      {"decorate.sofa_01", "decorate.sofa"}, {"abcd", "a"}, {"abc", ""}, {"ab", ""}, {"", ""}};
  for (const auto& c : cases) {
    CLibRecord record;
    record.name = c.name;
    LoadLibrary({record});
    CLevelObjectRecord object;
    object.name = c.name;
    EXPECT_EQ(CDecorGameField::GetVariantBase(*CDecorItem::Create(object, scene)), c.base)
        << c.name;
  }

  // A fixed "xy" and a bought replacement "xy" of price 10.
  CLevelRecord level = Level(kStage);
  // Both objects are called "xy", so both bases are empty. Comparing them as plain texts would
  // make a match; an empty base must count as none.
  CLevelObjectRecord fixed;
  fixed.name = "xy";
  fixed.kind = CDecorGameField::KindFixed;
  CLevelObjectRecord bought = fixed;
  bought.kind = CDecorItem::KindFurniture;
  level.objects.push_back(fixed);
  level.objects.push_back(bought);
  LoadLevels({level});
  std::vector<CLibRecord> records = Library();
  CLibRecord xy;
  xy.name = "xy";
  xy.replaces = true;
  // With 5 in hand, a wrongly credited 10 would give 15 and make the item affordable.
  xy.price = 10.0f;
  records.push_back(xy);
  LoadLibrary(records);
  Player().GetNumVar(PNV_MONEY) = 5.0f;
  OpenField();
  // The bought record was pushed last, so its index is the list's size less one.
  const CDecorItemHolder replacement =
      CDecorItem::Create(ObjectOf(level.objects.size() - 1), scene);
  EXPECT_FALSE(field->FindReplacedItem(replacement));
  EXPECT_FALSE(field->CanAfford(replacement)) << "no replaced price counts";
  // Buying is tried although it is not affordable: with no item to replace nothing happens, and
  // the 5 stays.
  field->Buy(replacement);
  EXPECT_FLOAT_EQ(Money(), 5.0f);
}

TEST_F(DecorFieldEconomyTest, ABoughtWallItemIsSnappedInTheHandAndTheCatalogueItemStaysAsItWas) {
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  // The pointer must be over the wall before the purchase, because the item enters the hand where
  // the pointer is.
  MoveMouse({500, 300});  // over wall A
  const CDecorItemHolder offered = CDecorItem::Create(ObjectOf(kPicture), scene);
  ASSERT_TRUE(field->CanAfford(offered));
  // No frame runs after this call, so the flip and the snapping checked below are done by the
  // purchase itself, and on the held item, not on the offered one.
  field->Buy(offered);
  EXPECT_FALSE(offered->IsFlipped());
  EXPECT_FALSE(offered->IsSnapped());
  EXPECT_STREQ(offered->GetAnimation()->GetName(), "picture");
  const CDecorItemHolder held = field->GetHeldItem();
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->IsFlipped());
  EXPECT_TRUE(held->IsSnapped());
  EXPECT_STREQ(held->GetAnimation()->GetName(), "picture_F");
  EXPECT_EQ(held->GetMode(), CDecorItem::ModeHeld);
  // Its anchor lies half its width left of the pointer and its lift below.
  EXPECT_EQ(held->GetPosition(), TPoint<int>(490, 300));
  EXPECT_FALSE(keyset->IsPressed(GK_LBUTTON)) << "the buying click is used up";
}

TEST_F(DecorFieldEconomyTest, SellingThroughTheMenuRefundsTheFullPriceAndFreesTheCells) {
  Player().GetNumVar(PNV_MONEY) = 200.0f;
  OpenField();
  BuyAndDrop(kTable, 30, 35);
  EXPECT_FLOAT_EQ(Money(), 140.0f);
  const CDecorItemHolder table = Placed(kTable);
  ASSERT_TRUE(table);
  // A reference to the field's own grid, not a copy, so the reads after the sale see the freed
  // cells.
  const CGrid& grid = *field->GetGridManager()->GetGrid();
  // Dropped at row 35, the table has its anchor one row back, at 34.
  EXPECT_EQ(grid.GetCell({30, 34}), 5);
  // The menu acts on the item it holds, so the delete click means something only if the dropped
  // table has become that item.
  ASSERT_EQ(field->GetItemMenu()->GetItem(), table);
  field->GetItemMenu()->OnDeleteClick({}, {}, 0);
  EXPECT_FLOAT_EQ(Money(), 200.0f);
  EXPECT_FALSE(Placed(kTable));
  EXPECT_EQ(grid.GetCell({30, 34}), 0);
  EXPECT_EQ(grid.GetCell({31, 33}), 0);
  // The menu must let go of the sold table, or a further click would act on an item no longer in
  // the room.
  EXPECT_FALSE(field->GetItemMenu()->GetItem());
  Frame();
  EXPECT_EQ(Played("11 decor item remove"), 1u);
}

// Turning a saved item in the room, with some of the level's cells blocked.
class DecorFieldTurnTest : public DecorFieldEconomyTest {
 protected:
  // Levels and saved objects are written first and the field is opened last, so the item already
  // stands among the blocked cells when the test begins.
  void OpenWithBlocked(const std::vector<Cell>& blocked, size_t object, Cell at) {
    CLevelRecord level = Level(kStage);
    // The grid is stored row by row, 50 cells to a row: cell (30, 35) is entry 35 * 50 + 30 =
    // 1780.
    for (const Cell& cell : blocked) level.gridCodes[static_cast<size_t>(cell.y * 50 + cell.x)] = 7;
    LoadLevels({level});
    CStageObjectEntry entry;
    entry.name = ObjectOfLevel(object).name;
    entry.flagA = true;
    // The saved place is in pixels, not cells, so the cell is converted first.
    entry.valueA = InCell(at.x, at.y).x;
    entry.valueB = InCell(at.x, at.y).y;
    Saved().objects = {entry};
    OpenField();
  }
  static const CLevelObjectRecord& ObjectOfLevel(size_t object) {
    // Reads the loaded level, so LoadLevels must come before it. An index past the end throws
    // instead of reading beyond the list.
    return GetLevelData().GetLevel(kStage).objects.at(object);
  }
};

TEST_F(DecorFieldTurnTest, AQuarterTurnWhereTheTurnedFootprintFitsOrOneStepAsideOrElseAHalfTurn) {
  // The sofa at (30, 38) has its anchor at (30, 37), and turned it needs rows 35 to 37. With row
  // 35 blocked it moves to (30, 40) and takes rows 37 to 39, without the sound. With row 39
  // blocked too, neither place fits, so it makes a half turn and keeps its cells.
  const struct {
    const char* what;
    std::vector<Cell> blocked;
    size_t object;
    int orientation;
    const char* view;
    Cell cell;
    size_t sounds;
  } cases[] = {
      {"in place", {}, kSofa, 1, "sofa_01_back", {30, 38}, 1},
      {"aside", {{30, 35}}, kSofa, 1, "sofa_01_back", {30, 40}, 0},
      {"half", {{30, 35}, {30, 39}}, kSofa, 2, "sofa_01_back_F", {30, 38}, 1},
      {"square", {{30, 37}}, kTable, 2, "table", {30, 38}, 1},
  };
  for (const auto& c : cases) {
    // Each case needs its own level and saved item, so the field of the case before is closed
    // first.
    CloseField();
    OpenWithBlocked(c.blocked, c.object, {30, 38});
    const CDecorItemHolder item = Placed(c.object);
    ASSERT_TRUE(item) << c.what;
    // Played counts over all cases, so only the difference belongs to this turn.
    const size_t before = Played("12 decor item rotate");
    field->RotateItem(item);
    Frame();
    EXPECT_EQ(item->GetOrientation(), c.orientation) << c.what;
    EXPECT_STREQ(item->GetAnimation()->GetName(), c.view) << c.what;
    EXPECT_EQ(item->GetSnappedCell(), c.cell) << c.what;
    EXPECT_EQ(Played("12 decor item rotate") - before, c.sounds) << c.what;
    // The flag ends false in each case, also where a quarter turn was kept and the orientation is
    // 1.
    EXPECT_FALSE(item->IsFootprintSwapped()) << c.what;
  }
}

TEST_F(DecorFieldTurnTest, TheTurnedFootprintIsWhatTheGridHoldsAfterwards) {
  OpenWithBlocked({}, kSofa, {30, 38});
  const CDecorItemHolder sofa = Placed(kSofa);
  field->RotateItem(sofa);
  // The footprint was 3 by 1 and is now 1 by 3. The grid has to follow, or other items would be
  // kept off free cells and let onto the sofa.
  EXPECT_EQ(sofa->GetFootprintWidth(), 1);
  EXPECT_EQ(sofa->GetFootprintDepth(), 3);
  const CGrid& grid = *field->GetGridManager()->GetGrid();
  // Along y from the anchor (30, 37) back; the old cells along x are free.
  EXPECT_EQ(grid.GetCell({30, 35}), 4);
  EXPECT_EQ(grid.GetCell({30, 37}), 4);
  EXPECT_EQ(grid.GetCell({32, 37}), 0);
}

TEST_F(DecorFieldTurnTest, OnlyFurnitureTurnsAndNothingTurnsWhileAnItemIsHeld) {
  Player().GetNumVar(PNV_MONEY) = 500.0f;
  OpenWithBlocked({}, kSofa, {30, 38});
  // The cupboard is placed but is not furniture, so the call changes nothing.
  field->RotateItem(Placed(kCupboard));
  EXPECT_EQ(Placed(kCupboard)->GetOrientation(), 0);
  ASSERT_TRUE(Choose(kTable));
  // This sofa has free space and would turn with an empty hand; the table in the hand is what
  // stops it.
  field->RotateItem(Placed(kSofa));
  EXPECT_EQ(Placed(kSofa)->GetOrientation(), 0);
}

TEST_F(DecorFieldEconomyTest, TheCarouselDimsWhatTheFieldCannotAffordUntilTheMoneyComes) {
  Player().GetNumVar(PNV_MONEY) = 100.0f;
  OpenField();
  const CDecorSelecterHolder carousel =
      CDecorSelecter::Create(kButtonPath, kArrowPath, CarouselLayout());
  // The order given here is the order of the list read below: sofa 0, vase 1, replacement 2.
  for (size_t object : {kSofa, kVase, kCupboardReplacement}) {
    carousel->AddItem(CDecorItem::Create(ObjectOf(object), scene));
  }
  carousel->UpdateAffordability(*field);
  const std::vector<CDecorItemHolder>& items = carousel->GetItems();
  EXPECT_EQ(items[0]->GetDisplayState(), CDecorItem::DisplayDimmed);
  EXPECT_FLOAT_EQ(items[0]->GetAnimation()->GetOpacity(), 0.2f);
  EXPECT_EQ(items[1]->GetDisplayState(), CDecorItem::DisplayNormal);
  EXPECT_EQ(items[2]->GetDisplayState(), CDecorItem::DisplayNormal) << "70 <= 100 + 40";
  // 200 now covers the sofa's 150, but the carousel does not follow the money by itself here: the
  // test asks it to update again, and the same items get their full opacity back.
  field->AddMoney(100.0f);
  carousel->UpdateAffordability(*field);
  EXPECT_EQ(items[0]->GetDisplayState(), CDecorItem::DisplayNormal);
  EXPECT_FLOAT_EQ(items[0]->GetAnimation()->GetOpacity(), 1.0f);
}

}  // namespace
}  // namespace decortest
