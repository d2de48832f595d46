/*
 * Steps a curve and its motion strategies through chosen times and compares the resulting
 * positions, opacities and scales with values worked out by hand. The fixture attaches one
 * animation to a curve; its tests install strategies, then either let Update do the whole step or
 * call Evaluate and Apply separately, and read the outcome from the animation. The later tests
 * need neither curve nor animation: they set up a circle, parabola or line and call it directly.
 */
#include "framework/core/animation/curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/animation/animation_object.h"
#include "framework/core/animation/motion_strategies.h"
#include "framework/core/animation/scene_impl.h"

namespace {

using namespace ZQ;

// Always gives one fixed value.
class ConstantPoint : public CPointStrategy {
 public:
  explicit ConstantPoint(TPoint<float> value) : m_value(value) {}
  void Calc(TPoint<float>& out, const float&) override { out = m_value; }

 private:
  TPoint<float> m_value;
};

// Leaves the value it is given.
class Unchanged : public CFloatStrategy {
 public:
  void Calc(float&, const float&) override {}
};

struct FinishCounter {
  int calls = 0;
  void OnFinished(THolder<ICurve>) { ++calls; }
};

class CurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    curve = THolder<CCurve>(new CCurve());
    animation = THolder<IAnimation>(new CAnimationObject());
    curve->AddAnimation(animation);
    // An empty holder must not become an entry; the first test relies on this when it expects
    // exactly one animation in the list.
    curve->AddAnimation(THolder<IAnimation>());  // ignored
  }

  THolder<CCurve> curve;
  THolder<IAnimation> animation;
};

TEST_F(CurveTest, MovesToTheEndAndFinishesInTheFollowingUpdate) {
  auto line = THolder<DoLineCalcStrategy<TPoint<float>>>(new DoLineCalcStrategy<TPoint<float>>());
  line->Setup(1000.0f, TPoint<float>(0.0f, 0.0f), TPoint<float>(1000.0f, 500.0f));
  curve->SetDuration(1000.0f);
  // The second holder shares the object with the first, because the reference count lives in the
  // object itself.
  curve->SetPositionStrategy(THolder<CPointStrategy>(line.Get()));
  curve->SetPlaying(true);
  FinishCounter counter;
  curve->GetFinishedEvent().Add(CreateDelegate(&counter, &FinishCounter::OnFinished));
  EXPECT_EQ(curve->GetAnimations().size(), 1u);

  // The steps reach 400, 800 and 1200 of 1000. The third is held at the end point, and the
  // finished event is still not raised in that update.
  const TPoint<float> expected[] = {{400.0f, 200.0f}, {800.0f, 400.0f}, {1000.0f, 500.0f}};
  for (const auto& point : expected) {
    curve->Update(400.0f);
    EXPECT_EQ(animation->GetPosition(), point);
    EXPECT_EQ(counter.calls, 0);
  }
  EXPECT_FLOAT_EQ(curve->GetTime(), 1000.0f);
  // Moves the animation away from the end point, so that a finishing update which applied the
  // curve once more would show up as (1000, 500).
  animation->SetPositionXY(1.0f, 1.0f);
  curve->Update(400.0f);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_FALSE(curve->IsPlaying());
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(1.0f, 1.0f))) << "nothing applied";
  // The curve has stopped playing, so a further update must not raise the event a second time.
  curve->Update(400.0f);
  EXPECT_EQ(counter.calls, 1);
  curve->Rewind();
  EXPECT_FLOAT_EQ(curve->GetTime(), 0.0f);
}

TEST_F(CurveTest, ADurationOfZeroFinishesWithoutMotion) {
  // No duration is set, so the curve keeps its initial one and is over at the first update. The
  // constant (5, 5) never reaches the animation, which stays at the origin.
  curve->SetPositionStrategy(THolder<CPointStrategy>(new ConstantPoint({5.0f, 5.0f})));
  curve->SetPlaying(true);
  FinishCounter counter;
  curve->GetFinishedEvent().Add(CreateDelegate(&counter, &FinishCounter::OnFinished));
  curve->Update(16.0f);
  EXPECT_EQ(counter.calls, 1);
  EXPECT_EQ(animation->GetPosition(), (TPoint<float>(0.0f, 0.0f)));
}

TEST_F(CurveTest, PositionsRoundToWholePixels) {
  struct Case {
    TPoint<float> in, out;
  };
  // The results match adding 0.5 and cutting toward zero, which differs from nearest rounding
  // below zero: -1.7 becomes -1.2 and then -1, not -2.
  const Case cases[] = {{{10.5f, -1.7f}, {11.0f, -1.0f}},
                        {{-0.4f, 2.49f}, {0.0f, 2.0f}},
                        {{-2.5f, 99.5f}, {-2.0f, 100.0f}}};
  for (const Case& c : cases) {
    curve->SetPositionStrategy(THolder<CPointStrategy>(new ConstantPoint(c.in)));
    curve->SetDuration(100.0f);
    // The cases share one curve, so each starts again from time zero. A step of 10 in a duration
    // of 100 stays clear of the end, where an update may apply nothing.
    curve->Rewind();
    curve->SetPlaying(true);
    curve->Update(10.0f);
    EXPECT_EQ(animation->GetPosition(), c.out) << c.in.x << ", " << c.in.y;
  }
}

TEST_F(CurveTest, UnchangedValuesReportNoChange) {
  curve->SetOpacityStrategy(THolder<CFloatStrategy>(new Unchanged()));
  curve->SetAngleStrategy(THolder<CFloatStrategy>(new Unchanged()));
  // Both strategies are installed and run, yet the result is false: a change is judged by the
  // value and not by the presence of a strategy.
  EXPECT_FALSE(curve->Evaluate(10.0f));
  curve->SetAngleStrategy(THolder<CFloatStrategy>());
  auto fade = THolder<DoLineCalcStrategy<float>>(new DoLineCalcStrategy<float>());
  fade->Setup(100.0f, 1.0f, 0.0f);
  curve->SetOpacityStrategy(THolder<CFloatStrategy>(fade.Get()));
  auto grow = THolder<DoLineCalcStrategy<TPoint<float>>>(new DoLineCalcStrategy<TPoint<float>>());
  grow->Setup(100.0f, TPoint<float>(1.0f, 1.0f), TPoint<float>(2.0f, 1.0f));
  curve->SetScaleStrategy(THolder<CPointStrategy>(grow.Get()));
  // Half of each duration gives opacity 0.5 and a scale of 1.5 in x. The scale counts as changed
  // although its y stays 1.
  EXPECT_TRUE(curve->Evaluate(50.0f));
  EXPECT_EQ(curve->GetCurveTransform().dirty, CTransform::DirtyOpacity | CTransform::DirtyScale);
  // Evaluate leaves its result in the curve's own transform; the animation receives it here.
  curve->Apply();
  EXPECT_FLOAT_EQ(animation->GetOpacity(), 0.5f);
  EXPECT_EQ(animation->GetScale(), (TPoint<float>(1.5f, 1.0f)));
  curve->ClearStrategies();
  // At 60 the fade and the growth would both give new values, so false means that the strategies
  // are gone.
  EXPECT_FALSE(curve->Evaluate(60.0f));
}

TEST_F(CurveTest, ClearAnimationsCanDestroyThem) {
  const THolder<HGENS::CScene> scene(new HGENS::CScene());
  const THolder<CAnimationObject> other(new CAnimationObject());
  other->SetScene(THolder<IScene>(scene.Get()));
  curve->AddAnimation(THolder<IAnimation>(other.Get()));
  // With false the curve only lets go of the animation, which stays registered in its scene.
  curve->ClearAnimations(false);
  EXPECT_TRUE(curve->GetAnimations().empty());
  EXPECT_EQ(scene->GetAnimationCount(), 1u);
  curve->AddAnimation(THolder<IAnimation>(other.Get()));
  curve->ClearAnimations(true);
  EXPECT_TRUE(curve->GetAnimations().empty());
  EXPECT_EQ(scene->GetAnimationCount(), 0u) << "destroyed animations leave their scene";
  // The one reference left is the test's own holder, so neither the curve nor the scene still
  // keeps the animation.
  EXPECT_EQ(other->GetRefCount(), 1);
}

TEST(MotionStrategyTest, CircleRunsFromOneAngleToTheOther) {
  DoCircleCalcStrategy circle;
  circle.centreX = 400.0f;
  circle.centreY = 300.0f;
  circle.radiusX = circle.radiusY = 100.0f;
  circle.angleFrom = 0.0f;
  circle.angleTo = kPi;
  circle.duration = 1000.0f;
  TPoint<float> p;
  // Angle 0 gives x = 400 + 100 x cos 0 = 500, and half a turn later x = 400 - 100 = 300. The sine
  // is zero at both ends, so y stays on the centre.
  circle.Calc(p, 0.0f);
  EXPECT_NEAR(p.x, 500.0f, 1e-3f);
  EXPECT_NEAR(p.y, 300.0f, 1e-3f);
  circle.Calc(p, 1000.0f);
  EXPECT_NEAR(p.x, 300.0f, 1e-3f);
  EXPECT_NEAR(p.y, 300.0f, 1e-3f);
  circle.Calc(p, 5000.0f);  // clamped
  EXPECT_NEAR(p.x, 300.0f, 1e-3f);
  EXPECT_EQ(circle.lastX, p.x);
}

TEST(MotionStrategyTest, EasedCircleMovesSlowlyAtBothEnds) {
  DoCircleCalcStrategy circle;
  circle.radiusX = circle.radiusY = 1.0f;
  circle.angleFrom = 0.0f;
  circle.angleTo = 1.0f;
  circle.duration = 1000.0f;
  circle.ease = true;
  TPoint<float> p;
  circle.Calc(p, 250.0f);
  // The centre is left at the origin and the radius is 1, so atan2 gives back the angle that the
  // strategy used.
  const float angle = std::atan2(p.y, p.x);
  // A quarter of the time gives an eased fraction of (1 - cos(pi/4)) / 2 = 0.146, where an even
  // motion would already be at 0.25.
  EXPECT_NEAR(angle, (1.0f - std::cos(kPi / 4.0f)) / 2.0f, 1e-5f);
  EXPECT_NEAR(angle, 0.146f, 1e-3f);
}

TEST(MotionStrategyTest, CircleDriftsOnEveryCalculation) {
  DoCircleCalcStrategy circle;
  circle.radiusX = circle.radiusY = 10.0f;
  circle.radiusStep = 1.0f;
  circle.centreStepX = 2.0f;
  circle.duration = 100.0f;
  TPoint<float> p;
  circle.Calc(p, 0.0f);
  EXPECT_FLOAT_EQ(p.x, 10.0f);
  // The same time gives another point: the steps are added after each calculation, so the drift
  // depends on the number of calls and not on the time.
  circle.Calc(p, 0.0f);
  EXPECT_FLOAT_EQ(p.x, 13.0f);  // centre 2, radius 11
  EXPECT_FLOAT_EQ(circle.radiusY, 12.0f);
}

TEST(MotionStrategyTest, ParabolaPassesThroughItsThreePoints) {
  DoParabolaCalcStrategy parabola;
  parabola.duration = 100.0f;
  parabola.SetPoints({0.0f, 0.0f}, {50.0f, -50.0f}, {100.0f, 0.0f});
  struct Case {
    float t, x, y;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f}, {50.0f, 50.0f, -50.0f}, {100.0f, 100.0f, 0.0f}, {400.0f, 100.0f, 0.0f}};
  for (const Case& c : cases) {
    TPoint<float> p;
    // x = 50 is reached at half the duration, as x runs evenly from the first point to the third.
    // The time 400 is held at 100 and gives the end point.
    parabola.Calc(p, c.t);
    EXPECT_NEAR(p.x, c.x, 1e-3f) << "t = " << c.t;
    EXPECT_NEAR(p.y, c.y, 1e-3f) << "t = " << c.t;
  }
}

TEST(MotionStrategyTest, ParabolaWithoutDistinctXStaysFiniteAndEndsAtTheEnd) {
  // A parabola y(x) needs three different x values. Here all three are equal, then the first and
  // third, then the second and third.
  const TPoint<float> triples[][3] = {{{10.0f, 0.0f}, {10.0f, -50.0f}, {10.0f, 200.0f}},
                                      {{10.0f, 0.0f}, {60.0f, -50.0f}, {10.0f, 200.0f}},
                                      {{0.0f, 0.0f}, {80.0f, -50.0f}, {80.0f, 100.0f}}};
  for (const auto& points : triples) {
    DoParabolaCalcStrategy parabola;
    parabola.duration = 100.0f;
    parabola.SetPoints(points[0], points[1], points[2]);
    // Multiples of 25 are exact in a float, so the loop really reaches 100 and the comparison with
    // 100.0f below holds.
    for (float t = 0.0f; t <= 100.0f; t += 25.0f) {
      TPoint<float> p;
      parabola.Calc(p, t);
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "t = " << t;
      if (t == 100.0f) {
        EXPECT_EQ(p, points[2]);
      }
    }
  }
}

TEST(MotionStrategyTest, LinearStrategyWithAndWithoutEasing) {
  DoLineCalcStrategy<float> line;
  line.Setup(200.0f, 10.0f, 30.0f);
  float value = 0.0f;
  // 50 of 200 is a quarter of the way, so 10 + 20 x 0.25 = 15. With easing the same time gives
  // about 12.93.
  line.Calc(value, 50.0f);
  EXPECT_FLOAT_EQ(value, 15.0f);
  EXPECT_FLOAT_EQ(line.current, 15.0f);
  line.ease = true;
  line.Calculate(value, 50.0f);
  EXPECT_FLOAT_EQ(value, 10.0f + 20.0f * (1.0f - std::cos(0.25f * kPi)) / 2.0f);
  line.Calculate(value, 200.0f);
  EXPECT_FLOAT_EQ(value, 30.0f);
}

}  // namespace
