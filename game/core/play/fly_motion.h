// Attaching a motion to a curve, and the game's throw strategy.
//
// Every set-up reads the curve's duration at the moment it is called, so
// the duration is set first; a later change does not reach a strategy
// already attached. A motion set up while the duration is not positive holds
// its end value: such a curve ends at its first update, and nothing it could
// compute later would be finite.
#pragma once

#include "framework/core/animation/curve.h"
#include "framework/core/animation/param_types.h"
#include "framework/core/point.h"

// A straight line of the position.
void SetLineMotion(ZQ::ICurve& curve, const ZQ::TPoint<float>& from, const ZQ::TPoint<float>& to);
// y = a x^2 + b x + c through the three points, x moving linearly from
// start to end; points sharing an x give the straight line from start to end.
void SetParabolaMotion(ZQ::ICurve& curve, const ZQ::TPoint<float>& start,
                       const ZQ::TPoint<float>& via, const ZQ::TPoint<float>& end);
// A circular arc around the centre, the angle (radians) running linearly.
void SetCircleMotion(ZQ::ICurve& curve, const ZQ::TPoint<float>& centre, float radius,
                     float fromAngle, float toAngle);
// A throw under constant acceleration (pixels per ms squared, per axis) that
// starts at `from` and is at `to` when the duration ends.
void SetFreeFallMotion(ZQ::ICurve& curve, const ZQ::TPoint<float>& from,
                       const ZQ::TPoint<float>& to, const ZQ::TPoint<float>& acceleration);
// The scale pair changes linearly; replaces any scale motion.
void SetScaleMotion(ZQ::ICurve& curve, const ZQ::TPoint<float>& from, const ZQ::TPoint<float>& to);
void SetUniformScaleMotion(ZQ::ICurve& curve, float from, float to);

// p(t) = from + v t + a t^2 / 2, with v chosen so that p(duration) = to.
template <class V>
class TFreeFall final : public ZQ::DoBaseStrategy<V> {
 public:
  // A duration that is not positive gives v = 0, so positions stay finite
  // at any time.
  void Setup(float length, const V& from, const V& to, const V& accel) {
    duration = length;
    start = from;
    end = to;
    acceleration = accel;
    velocity = V{};
    if (length > 0.0f) velocity = (to - from - accel * (length * length * 0.5f)) * (1.0f / length);
  }
  void Calc(V& out, const float& t) override {
    out = start + velocity * t + acceleration * (t * t * 0.5f);
  }

  float duration = 0.0f;
  V start{};
  V end{};
  V acceleration{};
  V velocity{};
};
