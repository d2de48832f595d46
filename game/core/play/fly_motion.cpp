/*
 * Builds position and scale strategies from end points and attaches them to a curve. Each set-up
 * first checks the curve's duration: a positive one is copied into a moving strategy, while any
 * other gives a constant one that holds the end value. Position set-ups replace one another on the
 * same curve, and scale has a strategy of its own, so a flight can move and scale together.
 */
#include "game/core/play/fly_motion.h"

#include <cmath>

#include "framework/core/animation/motion_strategies.h"

namespace {

using ZQ::TPoint;
using CLine = ZQ::DoLineCalcStrategy<TPoint<float>>;

// Always the same value.
class CHoldValue final : public ZQ::DoBaseStrategy<TPoint<float>> {
 public:
  explicit CHoldValue(const TPoint<float>& value) : m_value(value) {}
  void Calc(TPoint<float>& out, const float&) override { out = m_value; }

 private:
  TPoint<float> m_value;
};

// True when the curve's duration can be divided by (NaN is not).
bool HasDuration(const ZQ::ICurve& curve) { return curve.GetDuration() > 0.0f; }

ZQ::THolder<ZQ::CPointStrategy> Hold(const TPoint<float>& value) {
  return ZQ::THolder<ZQ::CPointStrategy>(new CHoldValue(value));
}

ZQ::THolder<ZQ::CPointStrategy> Line(const ZQ::ICurve& curve, const TPoint<float>& from,
                                     const TPoint<float>& to) {
  // The target is held, not the start, so a curve without length still shows its final value.
  if (!HasDuration(curve)) return Hold(to);
  const ZQ::THolder<CLine> line(new CLine());
  line->Setup(curve.GetDuration(), from, to);
  return line;
}

}  // namespace

void SetLineMotion(ZQ::ICurve& curve, const TPoint<float>& from, const TPoint<float>& to) {
  curve.SetPositionStrategy(Line(curve, from, to));
}

void SetParabolaMotion(ZQ::ICurve& curve, const TPoint<float>& start, const TPoint<float>& via,
                       const TPoint<float>& end) {
  if (!HasDuration(curve)) {
    curve.SetPositionStrategy(Hold(end));
    return;
  }
  const ZQ::THolder<ZQ::DoParabolaCalcStrategy> parabola(new ZQ::DoParabolaCalcStrategy());
  parabola->duration = curve.GetDuration();
  parabola->SetPoints(start, via, end);
  curve.SetPositionStrategy(parabola);
}

void SetCircleMotion(ZQ::ICurve& curve, const TPoint<float>& centre, float radius,
                     float fromAngle, float toAngle) {
  if (!HasDuration(curve)) {
    // The end point of the arc is worked out directly: centre (100, 50), radius 10 and toAngle 0
    // give (110, 50).
    curve.SetPositionStrategy(Hold(TPoint<float>(centre.x + std::cos(toAngle) * radius,
                                                 centre.y + std::sin(toAngle) * radius)));
    return;
  }
  const ZQ::THolder<ZQ::DoCircleCalcStrategy> circle(new ZQ::DoCircleCalcStrategy());
  circle->centreX = centre.x;
  circle->centreY = centre.y;
  circle->radiusX = radius;
  circle->radiusY = radius;
  circle->angleFrom = fromAngle;
  circle->angleTo = toAngle;
  circle->duration = curve.GetDuration();
  circle->ease = false;
  curve.SetPositionStrategy(circle);
}

void SetFreeFallMotion(ZQ::ICurve& curve, const TPoint<float>& from, const TPoint<float>& to,
                       const TPoint<float>& acceleration) {
  if (!HasDuration(curve)) {
    curve.SetPositionStrategy(Hold(to));
    return;
  }
  const ZQ::THolder<TFreeFall<TPoint<float>>> fall(new TFreeFall<TPoint<float>>());
  // Setup solves for the starting velocity. On one axis, going from 0 to 100 in 10 ms with
  // acceleration 2 gives (100 - 2 * 50) / 10 = 0, so the acceleration alone covers the distance.
  fall->Setup(curve.GetDuration(), from, to, acceleration);
  curve.SetPositionStrategy(fall);
}

void SetScaleMotion(ZQ::ICurve& curve, const TPoint<float>& from, const TPoint<float>& to) {
  curve.SetScaleStrategy(Line(curve, from, to));
}

void SetUniformScaleMotion(ZQ::ICurve& curve, float from, float to) {
  // Equal x and y factors keep the proportions of the animation.
  SetScaleMotion(curve, TPoint<float>(from, from), TPoint<float>(to, to));
}
