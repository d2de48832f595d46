/*
 * Checks how a transform is combined with a host and taken apart again. Combine folds the host
 * into the child in place, MakeRelative turns an absolute transform back into one relative to the
 * host, and the two point functions map single points with the same scale, turn and move. The
 * tests write most fields directly but set the angle through SetAngle, which keeps the stored sine
 * and cosine in step and can raise a dirty flag.
 */
#include "framework/core/animation/transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ZQ::CTransform;
using ZQ::kPi;
using ZQ::TPoint;

CTransform Host(float x, float y, float angle, float scale) {
  CTransform host;
  host.position = {x, y};
  host.SetAngle(angle);
  host.scale = {scale, scale};
  // SetAngle flags a changed angle, so the flags are cleared last; otherwise DirtyAngle would
  // travel into whatever is combined with this host.
  host.dirty = 0;
  return host;
}

// Positions get a wider tolerance than the other fields because they run into the hundreds and
// pass through a rotation and a division. Dirty flags are not compared.
void ExpectNear(const CTransform& a, const CTransform& b) {
  EXPECT_NEAR(a.position.x, b.position.x, 1e-3f);
  EXPECT_NEAR(a.position.y, b.position.y, 1e-3f);
  EXPECT_EQ(a.layer, b.layer);
  EXPECT_NEAR(a.angle, b.angle, 1e-5f);
  EXPECT_NEAR(a.sine, b.sine, 1e-5f);
  EXPECT_NEAR(a.cosine, b.cosine, 1e-5f);
  EXPECT_NEAR(a.opacity, b.opacity, 1e-6f);
  EXPECT_NEAR(a.scale.x, b.scale.x, 1e-5f);
  EXPECT_NEAR(a.scale.y, b.scale.y, 1e-5f);
}

TEST(TransformTest, CombiningWithTheIdentityChangesNothing) {
  CTransform child;
  child.position = {12.5f, -3.0f};
  child.layer = 4;
  child.SetAngle(0.3f);
  child.opacity = 0.5f;
  child.scale = {2.0f, 0.5f};
  child.dirty = 0;
  // Combine works in place, so the starting values must be copied first. The comparisons below are
  // exact: multiplying by 1 and adding 0 must not round anything.
  const CTransform before = child;
  child.Combine(CTransform());
  EXPECT_EQ(child.position, before.position);
  EXPECT_EQ(child.layer, before.layer);
  EXPECT_EQ(child.angle, before.angle);
  EXPECT_EQ(child.sine, before.sine);
  EXPECT_EQ(child.cosine, before.cosine);
  EXPECT_EQ(child.opacity, before.opacity);
  EXPECT_EQ(child.scale, before.scale);
  EXPECT_EQ(child.dirty, 0);
}

TEST(TransformTest, ChildOfARotatedScaledHostLandsWhereTheHostPutsIt) {
  CTransform host = Host(100.0f, 50.0f, kPi / 2.0f, 2.0f);
  host.layer = 10;
  host.opacity = 0.5f;
  host.dirty = CTransform::DirtyScale;

  CTransform child;
  child.position = {10.0f, 0.0f};
  child.layer = 3;
  child.SetAngle(0.25f);
  child.opacity = 0.8f;
  child.scale = {1.5f, 0.5f};
  // Plain assignment drops the DirtyAngle that SetAngle has just raised, so the result should hold
  // exactly this flag joined with the host's DirtyScale.
  child.dirty = CTransform::DirtyOpacity;
  child.Combine(host);

  // The offset (10, 0) is scaled by 2 to (20, 0), turned a quarter to (0, 20), then moved by (100,
  // 50) to (100, 70).
  EXPECT_NEAR(child.position.x, 100.0f, 1e-4f);
  EXPECT_NEAR(child.position.y, 70.0f, 1e-4f);
  EXPECT_FLOAT_EQ(child.angle, kPi / 2.0f + 0.25f);
  EXPECT_NEAR(child.sine, std::sin(kPi / 2.0f + 0.25f), 1e-6f);
  EXPECT_NEAR(child.cosine, std::cos(kPi / 2.0f + 0.25f), 1e-6f);
  EXPECT_FLOAT_EQ(child.scale.x, 3.0f);
  EXPECT_FLOAT_EQ(child.scale.y, 1.0f);
  EXPECT_FLOAT_EQ(child.opacity, 0.4f);
  EXPECT_EQ(child.layer, 13);
  EXPECT_EQ(child.dirty, CTransform::DirtyOpacity | CTransform::DirtyScale);
}

TEST(TransformTest, InheritanceFactorScalesTheSizeButNotTheOffset) {
  CTransform host = Host(0.0f, 0.0f, 0.0f, 3.0f);
  CTransform child;
  child.position = {10.0f, 5.0f};
  child.scaleInheritance = 0.5f;
  child.Combine(host);
  // The factor blends the host scale towards 1: 1 + 0.5 * (3 - 1) = 2. The offset still uses the
  // full host scale, so 10 becomes 30.
  EXPECT_FLOAT_EQ(child.scale.x, 2.0f);
  EXPECT_FLOAT_EQ(child.scale.y, 2.0f);
  EXPECT_FLOAT_EQ(child.position.x, 30.0f);
  EXPECT_FLOAT_EQ(child.position.y, 15.0f);
}

TEST(TransformTest, FlagsSwitchOffPositionRotationAndScale) {
  CTransform host = Host(100.0f, 50.0f, kPi / 2.0f, 2.0f);
  CTransform child;
  child.position = {10.0f, 0.0f};
  child.inherit[CTransform::InheritPosition] = false;
  child.inherit[CTransform::InheritRotation] = false;
  child.inherit[CTransform::InheritScale] = false;
  child.Combine(host);
  EXPECT_EQ(child.position, (TPoint<float>(10.0f, 0.0f)));
  EXPECT_EQ(child.angle, 0.0f);
  EXPECT_EQ(child.scale, (TPoint<float>(1.0f, 1.0f)));
}

TEST(TransformTest, MakeRelativeThenCombineGivesTheTransformBack) {
  const CTransform hosts[] = {Host(100.0f, 50.0f, kPi / 2.0f, 2.0f),
                              Host(-40.0f, 300.0f, 1.1f, 0.75f), Host(5.0f, 5.0f, -2.5f, 4.0f)};
  for (const CTransform& host : hosts) {
    CTransform absolute;
    absolute.position = {123.0f, -45.0f};
    absolute.layer = 7;
    absolute.SetAngle(0.6f);
    absolute.opacity = 0.3f;
    absolute.scale = {1.25f, 3.0f};
    CTransform t = absolute;
    // For the first host the offset (23, -95) is turned back to (-95, -23) and halved to (-47.5,
    // -11.5); Combine then has to arrive at (123, -45) again.
    t.MakeRelative(host);
    t.Combine(host);
    ExpectNear(t, absolute);
  }
}

TEST(TransformTest, ZeroDivisorsLeaveTheValueUndivided) {
  CTransform host;
  host.opacity = 0.0f;
  // Only x has a zero scale, so one call covers both paths: x keeps its difference 30 - 10 = 20,
  // while y is divided, (20 - 10) / 2 = 5.
  host.scale = {0.0f, 2.0f};
  host.position = {10.0f, 10.0f};
  CTransform t;
  t.opacity = 0.7f;
  t.scale = {1.5f, 4.0f};
  t.position = {30.0f, 20.0f};
  t.MakeRelative(host);
  EXPECT_FLOAT_EQ(t.opacity, 0.7f);
  EXPECT_FLOAT_EQ(t.scale.x, 1.5f);
  EXPECT_FLOAT_EQ(t.scale.y, 2.0f);
  EXPECT_FLOAT_EQ(t.position.x, 20.0f);
  EXPECT_FLOAT_EQ(t.position.y, 5.0f);
  EXPECT_TRUE(std::isfinite(t.position.x) && std::isfinite(t.scale.x));

  // An inheritance term 1 + f (s - 1) of 0: f = 0.5 with a host scale of -1.
  CTransform mirrored;
  mirrored.scale = {-1.0f, 1.0f};
  CTransform u;
  u.scaleInheritance = 0.5f;
  u.scale = {3.0f, 3.0f};
  u.MakeRelative(mirrored);
  EXPECT_FLOAT_EQ(u.scale.x, 3.0f);
}

TEST(TransformTest, SetAngleMarksOnlyRealChanges) {
  CTransform t;
  t.SetAngle(0.0f);
  EXPECT_EQ(t.dirty, 0);
  t.SetAngle(kPi);
  EXPECT_EQ(t.dirty, CTransform::DirtyAngle);
  EXPECT_FLOAT_EQ(t.sine, std::sin(kPi));
  EXPECT_FLOAT_EQ(t.cosine, -1.0f);
  // With the flag cleared, setting the same angle again must leave it clear.
  t.dirty = 0;
  t.SetAngle(kPi);
  EXPECT_EQ(t.dirty, 0);
  t.SetAngle(NAN);
  EXPECT_EQ(t.dirty, CTransform::DirtyAngle);
  t.dirty = 0;
  t.SetAngle(NAN);
  EXPECT_EQ(t.dirty, CTransform::DirtyAngle) << "a NaN never equals the stored angle";
}

TEST(TransformTest, PointsMapToTheScreenAndBack) {
  CTransform t = Host(200.0f, 100.0f, kPi / 2.0f, 2.0f);
  // Unequal scales make the order visible: turning before scaling would send (10, 5) to (-10, 30)
  // and so to (190, 130).
  t.scale = {2.0f, 3.0f};
  const TPoint<float> screen = CTransform::TransformPoint({10.0f, 5.0f}, t);
  // Scaled to (20, 15), turned a quarter to (-15, 20), moved by (200, 100).
  EXPECT_NEAR(screen.x, 185.0f, 1e-4f);
  EXPECT_NEAR(screen.y, 120.0f, 1e-4f);
  // The inverse runs the steps backwards: subtract the position for (-15, 20), turn back to (20,
  // 15), then divide by (2, 3).
  const TPoint<float> local = CTransform::InverseTransformPoint(screen, t);
  EXPECT_NEAR(local.x, 10.0f, 1e-4f);
  EXPECT_NEAR(local.y, 5.0f, 1e-4f);
}

}  // namespace
