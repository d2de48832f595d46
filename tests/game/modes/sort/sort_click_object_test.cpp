/*
 * Exercises one sortable object on its own: the price text it writes, where it can be clicked, how
 * it shrinks into a slot, what repairs it and when its description leaves the scene. Library data
 * is registered under a name first, then an object of that name is created and driven directly
 * through its methods. Price and hit rules run from tables, with a row per test; the other rules
 * have a test each. Several tests repeat a call on purpose, because fitting and repairing depend
 * on flags left by earlier calls.
 */
#include "game/modes/sort/sort_click_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/game/modes/sort/sort_fixture.h"

namespace {

using namespace sorttest;
using playtest::ExpectNear;
using Point = TPoint<float>;

class SortClickObjectTest : public SortTest {};

// --- Price texts ---

struct PriceCase {
  const char* name;
  bool hasRecord;
  float price;
  float repairedValue;
  bool repaired;
  std::u16string text;
};

// gtest finds this through the argument's namespace and prints the row's name in failures; without
// it the struct would be dumped as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PriceTextTest : public SortTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTextTest, WritesThePriceAndTheValueAfterRepair) {
  const PriceCase& c = GetParam();
  // Done before the item is created. The NoRecord row skips it, so that item has no price to show.
  if (c.hasRecord) Library("vase", c.price, c.repairedValue);
  const CSortObjectHolder vase = Item("vase");
  vase->SetRepaired(c.repaired);
  EXPECT_EQ(vase->GetPriceText(), c.text);
  // The repaired flag changed after the item was made, so the description is refreshed before its
  // text is compared.
  vase->UpdateDescription();
  const char16_t* written = vase->GetDescription()->GetText("_text_name");
  // Fatal on null, because building a std::u16string from a null pointer is undefined.
  ASSERT_TRUE(written);
  EXPECT_EQ(std::u16string(written), c.text);
}

// The second number is the value after repair, and 0 there means the item cannot be repaired:
// price 5 with value 20 reads $5-20 before the repair and $20 after it, while price 5 with value 0
// stays $5 even when flagged repaired. Numbers keep six significant digits, so 1234567 turns into
// 1.23457e+06.
const PriceCase kPriceCases[] = {
    {"NothingIsABlank", true, 0.0f, 0.0f, false, u" "},
    {"APrice", true, 5.0f, 0.0f, false, u"$5"},
    {"AFraction", true, 12.5f, 0.0f, false, u"$12.5"},
    {"SixSignificantDigits", true, 1234567.0f, 0.0f, false, u"$1.23457e+06"},
    {"RepairableNotRepaired", true, 5.0f, 20.0f, false, u"$5-20"},
    {"RepairableRepaired", true, 5.0f, 20.0f, true, u"$20"},
    {"ARepairedPlainItemKeepsItsPrice", true, 5.0f, 0.0f, true, u"$5"},
    {"NoRecord", false, 0.0f, 0.0f, false, u" "},
};

INSTANTIATE_TEST_SUITE_P(Price, PriceTextTest, testing::ValuesIn(kPriceCases),
                         [](const testing::TestParamInfo<PriceCase>& info) {
                           // gtest accepts only unique names made of letters, digits and
                           // underscores here, so new rows need names without spaces.
                           return std::string(info.param.name);
                         });

// --- Hit tests ---

// A 4 x 4 object at (100, 100) whose mask marks only its left column.
struct HitCase {
  const char* name;
  bool hasRecord;
  bool pixelPrecise;
  bool inSlot;
  TPoint<int> point;  // from the object's top-left corner
  bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTestTest : public SortTest, public testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, OnTheFieldTheMaskDecidesAndInASlotTheRectangle) {
  const HitCase& c = GetParam();
  if (c.hasRecord) {
    CLibRecord& record = Library("cup", 1.0f, 0.0f, "", c.pixelPrecise);
    // One more row than is tested: the last stored row is never read.
    record.mask.rows = 5;
    record.mask.rowLength = 4;
    // The mask is stored row by row, and a 0 byte is a hit. Point (0, 2) is byte 2 * 4 + 0 = 8, in
    // column 0, so it holds 0 and hits; point (2, 2) is byte 10, in column 2, so it holds 1 and
    // misses.
    for (int i = 0; i < 5 * 4; ++i) record.mask.bytes.push_back(i % 4 == 0 ? 0 : 1);
  }
  const CSortObjectHolder cup = Object("cup", CSortClickObject::kItemKind, 100.0f, 100.0f, 4, 4);
  TPoint<int> at(100 + c.point.x, 100 + c.point.y);
  if (c.inSlot) {
    // The 4 x 4 object is smaller than the 30 slot and keeps its scale, so the same offsets work
    // from the new corner at (300, 300).
    cup->PlaceInSlot(300.0f, 300.0f, 30.0f);
    cup->GetAnimation()->Update(0.0f);  // as the field's next frame does
    at = TPoint<int>(300 + c.point.x, 300 + c.point.y);
  }
  EXPECT_EQ(cup->HitTest(at, true), c.hit);
}

// Rows differ in one condition where possible: (2, 2) misses on the field but hits in a slot,
// since the mask is ignored there. Without a record or with the pixel flag clear, the field has no
// mask to ask and answers no.
const HitCase kHitCases[] = {
    {"FieldMaskByteZeroHits", true, true, false, {0, 2}, true},
    {"FieldMaskByteOneMisses", true, true, false, {2, 2}, false},
    {"FieldOutsideTheRectangleMisses", true, true, false, {-1, 2}, false},
    {"SlotHitsWhereTheMaskSaysNo", true, true, true, {2, 2}, true},
    {"SlotOutsideTheRectangleMisses", true, true, true, {5, 2}, false},
    {"PixelFlagClearNeverHitsOnTheField", true, false, false, {0, 2}, false},
    {"NoRecordNeverHitsOnTheField", false, false, false, {0, 2}, false},
    {"NoRecordHitsInASlot", false, false, true, {2, 2}, true},
};

INSTANTIATE_TEST_SUITE_P(Hit, HitTestTest, testing::ValuesIn(kHitCases),
                         [](const testing::TestParamInfo<HitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SortClickObjectTest, AnObjectWithoutAnimationIsNeverHit) {
  Library("missing", 1.0f);
  CLevelObjectRecord record;
  record.name = Key("missing");  // no animation data of that name
  record.kind = CSortClickObject::kItemKind;
  const CSortObjectHolder missing = CSortClickObject::Create(record, THolder<IScene>(scene.Get()));
  ASSERT_FALSE(missing->GetAnimation());
  // In a slot the rectangle alone decides, so this is the state in which a missing animation could
  // most easily be taken for a hit. The calls below must also get by without one.
  missing->PlaceInSlot(0.0f, 0.0f, 30.0f);
  EXPECT_FALSE(missing->HitTest(TPoint<int>(0, 0), true));
  missing->FitToSlot(10.0f);
  ExpectNear(missing->GetScaleToFit(10.0f), Point(0.0f, 0.0f));
}

// --- Fitting into slots ---

TEST_F(SortClickObjectTest, AnObjectTooLargeIsFittedOnceByItsLargerSide) {
  const CSortObjectHolder rug = Object("rug", CSortClickObject::kItemKind, 0.0f, 0.0f, 60, 30);
  // The larger side sets the factor for both axes, which keeps the proportions: 30 / 60 = 0.5.
  rug->FitToSlot(30.0f);
  ExpectNear(rug->GetAnimation()->GetScale(), Point(0.5f, 0.5f));
  EXPECT_TRUE(rug->IsFitted());
  rug->FitToSlot(30.0f);
  // Once fitted, further calls return without measuring, even for a smaller slot, and the
  // remembered slot size stays 30.
  rug->FitToSlot(10.0f);
  ExpectNear(rug->GetAnimation()->GetScale(), Point(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(rug->GetSlotSize(), 30.0f);
}

TEST_F(SortClickObjectTest, AnObjectThatFitsStaysAsItIsAndUnfitted) {
  const CSortObjectHolder cup = Object("cup", CSortClickObject::kItemKind, 0.0f, 0.0f, 20, 20);
  // A side of 20 is within 30, so the scale is left alone and the fitted flag stays clear. That is
  // why the call with 10 still takes effect: 10 / 20 = 0.5.
  cup->FitToSlot(30.0f);
  ExpectNear(cup->GetAnimation()->GetScale(), Point(1.0f, 1.0f));
  EXPECT_FALSE(cup->IsFitted());
  cup->FitToSlot(10.0f);  // so a later call measures again
  ExpectNear(cup->GetAnimation()->GetScale(), Point(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(cup->GetSlotSize(), 10.0f);
}

TEST_F(SortClickObjectTest, PlaceInSlotFitsAgainShowsEnablesAndMovesTheObject) {
  const CSortObjectHolder rug = Object("rug", CSortClickObject::kItemKind, 0.0f, 0.0f, 60, 30);
  rug->FitToSlot(30.0f);
  rug->GetAnimation()->SetScale(1.0f, 1.0f);  // as a repair's zoom leaves it
  rug->FitToSlot(30.0f);
  ExpectNear(rug->GetAnimation()->GetScale(), Point(1.0f, 1.0f));  // fitted: nothing happens
  rug->GetAnimation()->SetVisible(false);
  rug->GetAnimation()->SetEnabled(false);
  rug->SetEnabled(false);
  // Unlike FitToSlot, this fits even when the flag is already set, so it repairs a scale that was
  // changed after the first fit.
  rug->PlaceInSlot(35.0f, 215.0f, 30.0f);
  ExpectNear(rug->GetAnimation()->GetScale(), Point(0.5f, 0.5f));
  ExpectNear(rug->GetAnimation()->GetPosition(), Point(35.0f, 215.0f));
  EXPECT_TRUE(rug->IsFitted());
  EXPECT_TRUE(rug->IsInSlot());
  EXPECT_TRUE(rug->IsEnabled());
  EXPECT_TRUE(rug->GetAnimation()->IsVisible());
  EXPECT_TRUE(rug->GetAnimation()->IsEnabled());
}

TEST_F(SortClickObjectTest, GetScaleToFitChangesNothing) {
  const CSortObjectHolder rug = Object("rug", CSortClickObject::kItemKind, 0.0f, 0.0f, 60, 30);
  // 20 / 60 gives one third. The factor is capped at 1, so a slot of 90 does not enlarge the
  // object to 1.5.
  ExpectNear(rug->GetScaleToFit(20.0f), Point(1.0f / 3.0f, 1.0f / 3.0f));
  ExpectNear(rug->GetScaleToFit(90.0f), Point(1.0f, 1.0f));
  ExpectNear(rug->GetAnimation()->GetScale(), Point(1.0f, 1.0f));
  EXPECT_FALSE(rug->IsFitted());
  EXPECT_FLOAT_EQ(rug->GetSlotSize(), 30.0f);
}

// --- Repairs, description and the rest ---

TEST_F(SortClickObjectTest, AnItemIsRepairedByItsNamedHelperOnlyOnce) {
  Library("vase", 5.0f, 20.0f, "glue");
  Library("glue", 0.0f);
  Library("tape", 0.0f);
  const CSortObjectHolder vase = Item("vase");
  const CSortObjectHolder glue = Object("glue", CSortClickObject::kHelperKind, 0.0f, 0.0f);
  const CSortObjectHolder tape = Object("tape", CSortClickObject::kHelperKind, 0.0f, 0.0f);
  EXPECT_FALSE(vase->IsRepairedBy(tape));
  // An empty holder is a legal argument and simply matches nothing.
  EXPECT_FALSE(vase->IsRepairedBy(CSortObjectHolder()));
  EXPECT_TRUE(vase->IsRepairedBy(glue));
  vase->SetRepaired(true);
  EXPECT_FALSE(vase->IsRepairedBy(glue)) << "already repaired";
}

TEST_F(SortClickObjectTest, APlainItemIsRepairedByNothingNotEvenAHelperWithoutRecord) {
  Library("cup", 5.0f);
  const CSortObjectHolder cup = Item("cup");
  const CSortObjectHolder unknownItem = Item("stranger");
  const CSortObjectHolder unknownHelper =
      Object("ghost", CSortClickObject::kHelperKind, 0.0f, 0.0f);
  // The cup's record was registered without a helper and the ghost has no record. Two missing
  // names must not count as a match, or any unknown helper would repair plain items.
  EXPECT_FALSE(cup->IsRepairedBy(unknownHelper));
  EXPECT_FALSE(unknownItem->IsRepairedBy(unknownHelper));
}

TEST_F(SortClickObjectTest, TheDescriptionIsHiddenFollowsTheLayerAndLeavesWithTheObject) {
  Library("vase", 5.0f, 20.0f);
  CSortObjectHolder vase = Item("vase");
  const IAnimationPtr description = vase->GetDescription();
  ASSERT_TRUE(description);
  EXPECT_FALSE(description->IsVisible());
  EXPECT_EQ(std::u16string(description->GetText("_text_name")), u"$5-20");
  EXPECT_EQ(std::u16string(description->GetText("_text_price")), u" ");
  EXPECT_EQ(std::u16string(description->GetText("_text_message")), u" ");
  vase->SetLayer(3300);
  EXPECT_EQ(vase->GetAnimation()->GetLayer(), 3300);
  EXPECT_EQ(description->GetLayer(), 3300);
  // This removes the object's own animation from the scene too and drops its library record,
  // although the object and its description are both still held here.
  vase->ReleaseDescription();
  EXPECT_EQ(CountInScene("object_descriptions"), 0u);
  EXPECT_EQ(CountInScene("vase"), 0u);
  EXPECT_FALSE(vase->GetLibRecord());

  CSortObjectHolder cup = Item("cup");
  EXPECT_EQ(CountInScene("object_descriptions"), 1u);
  // Drops the reference held here; the destructor has to clear the scene without
  // ReleaseDescription having been called.
  cup.Reset();
  EXPECT_EQ(CountInScene("object_descriptions"), 0u) << "destroyed with the object";
  EXPECT_EQ(CountInScene("cup"), 0u);
}

TEST_F(SortClickObjectTest, SaveScaleKeepsTheScaleItHadThen) {
  const CSortObjectHolder vase = Item("vase");
  // Until SaveScale is called, both components are -1, which no test here uses as a real scale.
  ExpectNear(vase->GetSavedScale(), Point(-1.0f, -1.0f));
  vase->GetAnimation()->SetScale(0.25f, 0.5f);
  vase->SaveScale();
  vase->GetAnimation()->SetScale(2.0f, 2.0f);
  ExpectNear(vase->GetSavedScale(), Point(0.25f, 0.5f));
}

}  // namespace
