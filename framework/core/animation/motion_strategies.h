// Calculation strategies of motion curves: arcs, parabolas and linear
// changes of a value over a duration.
#pragma once

#include <cmath>

#include "framework/core/animation/param_types.h"
#include "framework/core/animation/transform.h"
#include "framework/core/point.h"

namespace ZQ {

// An arc of an ellipse from one angle to another, with an optional drift of
// centre and radii on every calculation.
class DoCircleCalcStrategy : public DoBaseStrategy<TPoint<float>> {
 public:
  void Calc(TPoint<float>& out, const float& t) override;

  float centreX = 0.0f;
  float centreY = 0.0f;
  float centreStepX = 0.0f;
  float centreStepY = 0.0f;
  float radiusX = 0.0f;
  float radiusY = 0.0f;
  float radiusStep = 0.0f;
  float lastX = 0.0f;
  float lastY = 0.0f;
  float angleFrom = 0.0f;
  float angleTo = 0.0f;
  float duration = 0.0f;
  bool ease = false;
};

// y = a x^2 + b x + c through three points, x moving linearly from the
// start point's x to the end point's.
class DoParabolaCalcStrategy : public DoBaseStrategy<TPoint<float>> {
 public:
  // Points without pairwise different x have no parabola: the motion is
  // then the straight line from start to end.
  void SetPoints(const TPoint<float>& start, const TPoint<float>& via, const TPoint<float>& end);
  void Calc(TPoint<float>& out, const float& t) override;

  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float lastX = 0.0f;
  float lastY = 0.0f;
  float startX = 0.0f;
  float startY = 0.0f;
  float endX = 0.0f;
  float endY = 0.0f;
  float duration = 0.0f;

 private:
  bool m_straight = false;
};

namespace detail {
inline float ScaleValue(const float& v, float k) { return v * k; }
inline TPoint<float> ScaleValue(const TPoint<float>& v, float k) {
  return TPoint<float>(v.x * k, v.y * k);
}
inline float DivideValue(const float& v, float d) { return v / d; }
inline TPoint<float> DivideValue(const TPoint<float>& v, float d) {
  return TPoint<float>(v.x / d, v.y / d);
}
}  // namespace detail

// start + step x time, with optional cosine easing of the time fraction.
template <class V>
class DoLineCalcStrategy : public DoBaseStrategy<V> {
 public:
  // step := (to - from) / duration; the users never give a duration of 0.
  void Setup(const float& length, const V& from, const V& to, bool eased = false) {
    duration = length;
    start = from;
    current = from;
    step = detail::DivideValue(to - from, length);
    ease = eased;
  }

  void Calculate(V& out, const float& time) {
    float fraction = time / duration;
    if (ease) fraction = (1.0f - std::cos(fraction * kPi)) / 2.0f;
    current = detail::ScaleValue(step, duration * fraction) + start;
    out = current;
  }
  void Calc(V& out, const float& t) override { Calculate(out, t); }

  float duration = 0.0f;
  V step{};
  V current{};
  V start{};
  bool ease = false;
};

}  // namespace ZQ
