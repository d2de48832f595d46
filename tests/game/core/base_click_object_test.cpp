/*
 * Tests the click object in three layers: a cached hit rectangle, a byte mask in the object's
 * local coordinates, and polling that hands one pending click to one object. A sprite animation
 * gives the rectangle, and a library record found by name gives the mask and the flag that asks
 * for pixel precision. The rectangle does not follow the animation by itself, so tests that move
 * an object refresh the animation first and then the rectangle. The remaining tests cover how an
 * object takes its place, record and variants from its data.
 */
#include "game/core/play/base_click_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/data/level_data.h"
#include "game/core/data/object_library.h"
#include "tests/game/core/play_fixture.h"

namespace {

using namespace ZQ;
using Point = TPoint<float>;
using Pixel = TPoint<int>;

// A mask of `rowLength` x `rows` bytes of one value (or `count` bytes).
CClickMask Filled(int32_t rowLength, int32_t rows, uint8_t value, int32_t originX = 0,
                  int32_t originY = 0, int count = -1) {
  CClickMask mask;
  // Multiplied in 64 bits, since the largest sizes used below would overflow an int32_t. A count
  // of 0 or more replaces the product, so a mask can hold fewer bytes than its dimensions claim,
  // or have negative dimensions.
  const int64_t size = count >= 0 ? count : int64_t{rowLength} * rows;
  mask.bytes.assign(static_cast<size_t>(size), value);
  mask.rows = rows;
  mask.originX = originX;
  mask.originY = originY;
  mask.rowLength = rowLength;
  return mask;
}

// Works on its own copy of the mask. The position counts from the first stored byte, without the
// origin: (1, 2) in rows of 4 is byte 2 * 4 + 1 = 9.
CClickMask WithByte(CClickMask mask, int x, int y, uint8_t value) {
  mask.bytes[static_cast<size_t>(y * mask.rowLength + x)] = value;
  return mask;
}

// Counts its clicks.
class CountingObject : public CBaseClickObject {
 public:
  using CBaseClickObject::CBaseClickObject;
  void OnClick() override { ++clicks; }
  int clicks = 0;
};

// The crate is 20 by 10, so at (100, 50) its rectangle runs from (100, 50) to (120, 60). Many
// points in the tests rest on these numbers.
class ClickObjectTest : public playtest::PlayTest {
 protected:
  static constexpr const char* kName = "test.crate";
  void SetUp() override {
    PlayTest::SetUp();
    DefineSprite("crate", 20, 10);
    DefineSprite("crate_b", 30, 30);
  }
  // An object of the crate's animation at (100, 50); with `mask`, its
  // record asks for pixel-precise clicks.
  THolder<CountingObject> Object(const CClickMask* mask, Point at = Point(100.0f, 50.0f)) {
    // The record has to exist before the object is made, because the object looks it up during
    // construction.
    if (mask) AddLibRecord(kName, true).mask = *mask;
    THolder<CountingObject> object(new CountingObject(kName, 2, THolder<IScene>(scene.Get())));
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed check is followed
    // by a plain test before the animation is used.
    EXPECT_TRUE(object->GetAnimation());
    if (object->GetAnimation()) {
      object->GetAnimation()->SetPosition(at);
      object->GetAnimation()->Refresh();
      // Called only to renew the stored rectangle; the point and the result do not matter.
      object->HitRect(Pixel(), true);  // the rectangle at the new place
    }
    return object;
  }
};

// A mask test at a point given in the object's local coordinates (the
// object stands unscaled and unturned at (100, 50)).
struct MaskCase {
  const char* name;
  CClickMask mask;
  Pixel local;
  bool hit;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskTest : public ClickObjectTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, HitsOnlyAZeroByteInsideTheStoredMask) {
  const MaskCase& c = GetParam();
  const THolder<CountingObject> object = Object(&c.mask);
  // Local coordinates become screen coordinates by adding the position alone, as there is no turn
  // or scale.
  EXPECT_EQ(object->HitMask(Pixel(100 + c.local.x, 50 + c.local.y)), c.hit);
}

// A stored position is the local point minus the origin, and its byte is y * rowLength + x. With
// origin (2, 0), point (2, 1) is byte 4. Several misses would land on a zero byte without their
// range check: (4, 0) in rows of 4 is byte 4, the start of the next row. In the 6-byte mask (1, 1)
// is byte 5 and hits, while (3, 1) is byte 7, past the end. The last case needs byte 3 *
// 0x7FFFFFFF + 1, more than 32 bits hold.
const MaskCase kMaskCases[] = {
    {"AZeroByteHits", Filled(4, 5, 0), {1, 1}, true},
    {"AOneByteMisses", WithByte(Filled(4, 5, 0), 1, 1, 1), {1, 1}, false},
    {"A255ByteMisses", WithByte(Filled(4, 5, 0), 1, 1, 255), {1, 1}, false},
    {"LeftOfTheOffsetMisses", Filled(4, 5, 0, 2, 0), {1, 1}, false},
    {"OnTheOffsetHits", Filled(4, 5, 0, 2, 0), {2, 1}, true},
    {"AboveTheOffsetMisses", Filled(4, 5, 0, 0, 3), {1, 2}, false},
    {"PastTheRowLengthMisses", Filled(4, 5, 0), {4, 0}, false},
    // Rows run to rows - 2 only.
    {"TheLastRowMisses", Filled(4, 4, 0), {1, 3}, false},
    {"TheRowBeforeTheLastHits", Filled(4, 4, 0), {1, 2}, true},
    {"InsideAShortMaskHits", Filled(4, 5, 0, 0, 0, 6), {1, 1}, true},
    {"PastAShortMaskMisses", Filled(4, 5, 0, 0, 0, 6), {3, 1}, false},
    {"AnEmptyMaskMisses", Filled(4, 5, 0, 0, 0, 0), {1, 1}, false},
    {"NegativeRowsMiss", Filled(4, -1, 0, 0, 0, 20), {1, 1}, false},
    {"ANegativeRowLengthMisses", Filled(-4, 5, 0, 0, 0, 20), {1, 1}, false},
    {"AnIndexBeyondInt32Misses", Filled(0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 16), {1, 3}, false},
};

INSTANTIATE_TEST_SUITE_P(Mask, MaskTest, testing::ValuesIn(kMaskCases),
                         [](const testing::TestParamInfo<MaskCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ClickObjectTest, TheBaseTestNeedsARecordThatAsksForPixelPrecision) {
  const THolder<CountingObject> none = Object(nullptr);
  EXPECT_FALSE(none->GetLibRecord());
  EXPECT_FALSE(none->HitTest(Pixel(105, 55), true)) << "no record: never hit";
  EXPECT_FALSE(none->HitMask(Pixel(105, 55)));

  // Added after the first object was made, so only the second one finds it.
  AddLibRecord(kName, false);
  const THolder<CountingObject> plain = Object(nullptr);
  ASSERT_TRUE(plain->GetLibRecord());
  EXPECT_FALSE(plain->HitTest(Pixel(105, 55), true)) << "the flag is clear";
  // A record without the flag makes HitMask accept any point, even one far outside the object. The
  // false from HitTest above therefore comes from the flag and not from the mask.
  EXPECT_TRUE(plain->HitMask(Pixel(105, 55)));
  EXPECT_TRUE(plain->HitMask(Pixel(900, 900))) << "the mask does not restrict";
}

TEST_F(ClickObjectTest, TheRectangleIncludesItsEdgesAndIsRefreshedOnlyWhenAsked) {
  // Large enough to leave the decision to the rectangle: offsets 0 to 20 need 21 columns, and
  // offsets 0 to 10 need 12 rows because the last row never hits.
  const CClickMask all = Filled(21, 12, 0);
  const THolder<CountingObject> object = Object(&all);
  EXPECT_EQ(object->GetHitRect(), (CRect{100, 50, 120, 60}));
  EXPECT_TRUE(object->HitTest(Pixel(120, 60), false));
  EXPECT_TRUE(object->HitTest(Pixel(100, 50), false));
  EXPECT_FALSE(object->HitTest(Pixel(121, 55), false));
  EXPECT_FALSE(object->HitTest(Pixel(110, 61), false));

  object->GetAnimation()->SetPosition(Point(300.0f, 300.0f));
  object->GetAnimation()->Refresh();
  // The second argument asks for a refresh. Without it the test uses the rectangle stored before
  // the move; with it the rectangle becomes (300, 300) to (320, 310), and the old point misses.
  EXPECT_TRUE(object->HitRect(Pixel(110, 55), false)) << "the old rectangle";
  EXPECT_FALSE(object->HitRect(Pixel(110, 55), true));
  EXPECT_TRUE(object->HitTest(Pixel(310, 305), false)) << "refreshed by the miss before";
}

TEST_F(ClickObjectTest, TheMaskFollowsTheObjectsTurnAndScale) {
  // A quarter turn at twice the size: screen offset (dx, dy) from the
  // position is local (dy / 2, -dx / 2).
  const CClickMask mask = WithByte(Filled(4, 5, 255), 1, 2, 0);
  const THolder<CountingObject> object = Object(&mask);
  object->GetAnimation()->SetAngle(kPi / 2.0f);
  object->GetAnimation()->SetScale(2.0f, 2.0f);
  object->GetAnimation()->Refresh();
  EXPECT_TRUE(object->HitTest(Pixel(95, 53), true)) << "local (1.5, 2.5)";
  EXPECT_FALSE(object->HitTest(Pixel(95, 55), true)) << "local (2.5, 2.5)";
  EXPECT_FALSE(object->HitTest(Pixel(103, 53), true)) << "local (1.5, -1.5)";
}

TEST_F(ClickObjectTest, AZeroScaleMissesWithoutConvertingItsInfinitePoint) {
  // All bytes are zero, so a miss cannot come from the mask's content.
  const CClickMask all = Filled(4, 5, 0);
  const THolder<CountingObject> object = Object(&all);
  object->GetAnimation()->SetScale(0.0f, 0.0f);
  object->GetAnimation()->Refresh();
  // The first point is the position itself, where 0 / 0 is not a number; the others divide a
  // nonzero offset by zero. C++ leaves converting either result to an integer undefined, so the
  // miss must be decided before that.
  for (const Pixel p : {Pixel(100, 50), Pixel(101, 51), Pixel(99, 49)}) {
    EXPECT_FALSE(object->HitMask(p)) << p.x << "," << p.y;
  }
}

TEST_F(ClickObjectTest, APendingClickReachesOnlyTheFirstEnabledObjectPolledUnderTheMouse) {
  // Larger than the crate, so the mask never restricts. Both rectangles contain (105, 55), and the
  // order of polling decides who gets the click.
  const CClickMask all = Filled(30, 20, 0);
  const THolder<CountingObject> first = Object(&all);
  const THolder<CountingObject> second = Object(&all, Point(102.0f, 52.0f));

  ClickAt(105, 55);
  EXPECT_TRUE(first->PollClick());
  EXPECT_FALSE(second->PollClick()) << "the click was consumed";
  EXPECT_EQ(first->clicks, 1);
  EXPECT_EQ(second->clicks, 0);

  ClickAt(105, 55);
  // The first object is still under the mouse; being disabled, it must neither take the click nor
  // use it up.
  first->SetEnabled(false);
  EXPECT_FALSE(first->PollClick());
  EXPECT_TRUE(second->PollClick()) << "a disabled object leaves the click pending";
  EXPECT_EQ(first->clicks, 1);
  EXPECT_EQ(second->clicks, 1);

  ClickAt(400, 400);
  first->SetEnabled(true);
  EXPECT_FALSE(first->PollClick());
  EXPECT_FALSE(second->PollClick());
  EXPECT_TRUE(keyset->IsPressed(GK_LBUTTON)) << "a miss leaves it for the field";

  mouse->Set(105.0f, 55.0f);
  // Clears the click the two misses left pending, so that only the mouse position is left to test.
  keyset->SetPressed(GK_LBUTTON, false);
  EXPECT_FALSE(first->PollClick()) << "a hit without a click";
  EXPECT_EQ(first->clicks, 1);
}

TEST_F(ClickObjectTest, ALevelObjectIsPlacedAsItsRecordSaysAndKeepsTheRecord) {
  const CLibRecord& lib = AddLibRecord(kName, true);
  CLevelRecord& level = GetLevelData().GetLevel("Stage1_1");
  // The object hands back the address of this very record, so the record must stay in place for as
  // long as the object is used.
  CLevelObjectRecord& desc = level.objects.emplace_back();
  desc.name = kName;
  desc.kind = 5;
  desc.x = 40.0f;
  desc.y = 30.0f;
  desc.scaleX = 2.0f;
  desc.scaleY = 3.0f;
  desc.angle = 0.25f;
  desc.opacity = 0.5f;
  desc.layer = 17;
  const THolder<CBaseClickObject> object(
      new CBaseClickObject(desc, THolder<IScene>(scene.Get())));
  EXPECT_EQ(object->GetDescription(), &desc);
  EXPECT_EQ(object->GetLibRecord(), &lib);
  EXPECT_EQ(object->GetKind(), 5);
  const IAnimationPtr& animation = object->GetAnimation();
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->GetPosition(), Point(40.0f, 30.0f));
  EXPECT_EQ(animation->GetScale(), Point(2.0f, 3.0f));
  EXPECT_FLOAT_EQ(animation->GetAngle(), 0.25f);
  EXPECT_FLOAT_EQ(animation->GetOpacity(), 0.5f);
  EXPECT_EQ(animation->GetLayer(), 17);
  // The object's own construction brings its rectangle up to date; the test refreshes nothing
  // here.
  EXPECT_EQ(object->GetHitRect(), animation->GetBoundingRect());
  EXPECT_FALSE(object->GetHitRect().IsEmpty());
}

TEST_F(ClickObjectTest, AnObjectAroundAnAnimationTakesItsBoundsAsTheyStand) {
  const CLibRecord& lib = AddLibRecord("panel_slot", false);
  const IAnimationPtr animation = Create("crate", Point(100.0f, 50.0f));
  // The bounds keep their old place until a refresh, and the constructor does not make one, so the
  // rectangle below still starts at (100, 50).
  animation->SetPosition(Point(200.0f, 200.0f));  // not refreshed yet
  const THolder<CBaseClickObject> object(
      new CBaseClickObject("panel_slot", animation, 3, THolder<IScene>(scene.Get())));
  EXPECT_EQ(object->GetAnimation(), animation);
  EXPECT_EQ(object->GetHitRect(), (CRect{100, 50, 120, 60}));
  // The record is found by the name passed in, not by the name of the animation.
  EXPECT_EQ(object->GetLibRecord(), &lib);
  EXPECT_EQ(object->GetKind(), 3);
}

TEST_F(ClickObjectTest, ANameTheRegistryLacksGivesNoAnimationAndNoHit) {
  const THolder<CountingObject> object(
      new CountingObject("test.missing", 1, THolder<IScene>(scene.Get())));
  EXPECT_FALSE(object->GetAnimation());
  // Edges count as inside, so an all-zero rectangle would contain this point. The miss shows that
  // an object without an animation is not hit even there.
  ClickAt(0, 0);
  EXPECT_FALSE(object->PollClick());
}

TEST_F(ClickObjectTest, AVariantOfAMirroredObjectComesBackUnmirroredInItsPlace) {
  const THolder<CountingObject> object = Object(nullptr);
  // Keeps the replaced animation reachable, so that its object count can be checked after the
  // switch.
  const IAnimationPtr old = object->GetAnimation();
  // The negative x scale is the mirroring. The variant takes over its size without the sign, 1.5,
  // while place, angle, opacity and layer are carried over unchanged.
  old->SetScale(-1.5f, 2.0f);
  old->SetAngle(0.3f);
  old->SetOpacity(0.4f);
  old->SetLayer(9);
  object->CreateAnimationVariant("_b");
  const IAnimationPtr& variant = object->GetAnimation();
  ASSERT_TRUE(variant);
  EXPECT_NE(variant, old);
  EXPECT_STREQ(variant->GetName(), "crate_b");
  EXPECT_EQ(variant->GetScale(), Point(1.5f, 2.0f));
  EXPECT_EQ(variant->GetPosition(), Point(100.0f, 50.0f));
  EXPECT_FLOAT_EQ(variant->GetAngle(), 0.3f);
  EXPECT_FLOAT_EQ(variant->GetOpacity(), 0.4f);
  EXPECT_EQ(variant->GetLayer(), 9);
  EXPECT_EQ(old->GetObjectCount(), 0) << "the old one was destroyed";
  // The variant is a sprite of another size, 30 by 30, so the stored rectangle has to be renewed
  // with it.
  EXPECT_EQ(object->GetHitRect(), variant->GetBoundingRect());

  object->CreateAnimationVariant("_none");
  EXPECT_EQ(object->GetAnimation(), variant) << "nothing made: the animation stays";
}

TEST_F(ClickObjectTest, ARecordIsSwitchedOnlyToOneTheLibraryHas) {
  const CLibRecord& plain = AddLibRecord(kName, false);
  const CLibRecord& repaired = AddLibRecord(std::string(kName) + "_repaired", true);
  const THolder<CountingObject> object = Object(nullptr);
  EXPECT_EQ(object->GetLibRecord(), &plain);
  // The suffix is added to the object's name to look up another record. No record is called
  // test.crate_broken, so the present one stays instead of becoming null.
  object->SelectLibraryRecord("_broken");
  EXPECT_EQ(object->GetLibRecord(), &plain);
  object->SelectLibraryRecord("_repaired");
  EXPECT_EQ(object->GetLibRecord(), &repaired);
  // Clearing the animation drops the library record as well, so a caller must expect both to be
  // null afterwards.
  object->ClearAnimation();
  EXPECT_FALSE(object->GetAnimation());
  EXPECT_FALSE(object->GetLibRecord());
}

}  // namespace
