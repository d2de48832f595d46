/*
 * Evaluates two motion curves, an elliptical arc and a parabola, as points for a given time. Both
 * turn the time into a fraction of duration, which must be set beforehand and not be 0. The
 * parabola also needs SetPoints before the first Calc, because its coefficients and end points
 * come from there.
 */
#include "framework/core/animation/motion_strategies.h"

namespace ZQ {

void DoCircleCalcStrategy::Calc(TPoint<float>& out, const float& t) {
  float u = t / duration;
  if (ease) u = (1.0f - std::cos(u * kPi)) * 0.5f;
  if (u > 1.0f) u = 1.0f;
  const float angle = (1.0f - u) * angleFrom + u * angleTo;
  const float x = std::cos(angle) * radiusX + centreX;
  const float y = std::sin(angle) * radiusY + centreY;
  out = TPoint<float>(x, y);
  lastX = x;
  lastY = y;
  // The drift is applied per call, not per unit of time, and after the point is written, so a
  // repeated call with the same t gives another point.
  centreX += centreStepX;
  centreY += centreStepY;
  radiusX += radiusStep;
  radiusY += radiusStep;
}

void DoParabolaCalcStrategy::SetPoints(const TPoint<float>& start, const TPoint<float>& via,
                                       const TPoint<float>& end) {
  startX = start.x;
  startY = start.y;
  endX = end.x;
  endY = end.y;
  m_straight = start.x == via.x || start.x == end.x || via.x == end.x;
  if (!m_straight) {
    const float d = end.x - start.x;
    const float s = (via.y - start.y) / (via.x - start.x);
    // For (0,0), (1,1), (2,0): d = 2 and s = 1, so a = (2 / 2) / (1 - 2) = -1, b = 2 and c = 0.
    a = ((d * s - (end.y - start.y)) / d) / (via.x - end.x);
    b = s - (start.x + via.x) * a;
    c = start.y - start.x * (start.x * a + b);
    // Points nearly on one vertical give no usable parabola either.
    m_straight = !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c);
  }
  if (m_straight) {
    a = b = c = 0.0f;
  }
}

void DoParabolaCalcStrategy::Calc(TPoint<float>& out, const float& t) {
  float u = t / duration;
  if (u > 1.0f) u = 1.0f;
  const float x = (1.0f - u) * startX + u * endX;
  const float y = m_straight ? (1.0f - u) * startY + u * endY : a * x * x + b * x + c;
  out = TPoint<float>(x, y);
  lastX = x;
  lastY = y;
}

}  // namespace ZQ
