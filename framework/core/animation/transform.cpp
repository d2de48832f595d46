/*
 * Converts transforms between host-relative and absolute form, and points between local and screen
 * space. Combine applies scale, then rotation, to the offset from the host's position;
 * MakeRelative undoes these in reverse order. Both read the stored sine and cosine, not the angle,
 * so the three must change together, as SetAngle makes them do.
 */
#include "framework/core/animation/transform.h"

#include <cmath>

namespace ZQ {

namespace {

// Only an exact zero is caught; a tiny divisor still divides.
float DivideUnlessZero(float value, float divisor) {
  return divisor == 0.0f ? value : value / divisor;
}

}  // namespace

void CTransform::Combine(const CTransform& host) {
  if (InheritsPosition()) {
    // Made absolute first; the later steps subtract the host position again to get the offset.
    // Offset (2, 0), host at (10, 5), scale 3 and a quarter turn go (12, 5), (16, 5), (10, 11).
    position.x += host.position.x;
    position.y += host.position.y;
  }
  opacity = host.opacity * opacity;
  layer = layer + host.layer;
  if (InheritsScale()) {
    const float f = scaleInheritance;
    // The factor blends between 1 and the host's scale: with factor 0.5 and host scale 3 the
    // multiplier is 1 + 0.5 * 2 = 2.
    scale.x = (1.0f + f * (host.scale.x - 1.0f)) * scale.x;
    scale.y = (1.0f + f * (host.scale.y - 1.0f)) * scale.y;
    if (InheritsPosition()) {
      // The offset takes the host's full scale, whatever the factor.
      position.x = host.position.x + host.scale.x * (position.x - host.position.x);
      position.y = host.position.y + host.scale.y * (position.y - host.position.y);
    }
  }
  if (InheritsRotation()) {
    angle = angle + host.angle;
    // Both old values are needed by both angle-sum formulas, and `sine` is overwritten first.
    const float s = sine;
    const float c = cosine;
    sine = c * host.sine + s * host.cosine;
    cosine = c * host.cosine - s * host.sine;
    if (InheritsPosition()) {
      const float dx = position.x - host.position.x;
      const float dy = position.y - host.position.y;
      position.x = host.position.x + (host.cosine * dx - host.sine * dy);
      position.y = host.position.y + (host.cosine * dy + host.sine * dx);
    }
  }
  // A change in the host moves this transform too, so its bits are added to the ones already set.
  dirty = static_cast<uint8_t>(dirty | host.dirty);
}

CTransform& CTransform::MakeRelative(const CTransform& host) {
  layer = layer - host.layer;
  opacity = DivideUnlessZero(opacity, host.opacity);
  if (InheritsRotation()) {
    angle = angle - host.angle;
    const float s = sine;
    const float c = cosine;
    sine = s * host.cosine - c * host.sine;
    cosine = c * host.cosine + s * host.sine;
  }
  if (InheritsScale()) {
    const float f = scaleInheritance;
    scale.x = DivideUnlessZero(scale.x, 1.0f + f * (host.scale.x - 1.0f));
    scale.y = DivideUnlessZero(scale.y, 1.0f + f * (host.scale.y - 1.0f));
  }
  if (InheritsPosition()) {
    // With the numbers from Combine, (10, 11) gives the offset (0, 6), turned back to (6, 0) and
    // divided by 3 to (2, 0).
    float dx = position.x - host.position.x;
    float dy = position.y - host.position.y;
    if (InheritsRotation()) {
      const float rx = host.cosine * dx + host.sine * dy;
      const float ry = host.cosine * dy - host.sine * dx;
      dx = rx;
      dy = ry;
    }
    if (InheritsScale()) {
      dx = DivideUnlessZero(dx, host.scale.x);
      dy = DivideUnlessZero(dy, host.scale.y);
    }
    position.x = dx;
    position.y = dy;
  }
  // The bits are merged as in Combine; they are not taken back out.
  dirty = static_cast<uint8_t>(dirty | host.dirty);
  return *this;
}

void CTransform::SetAngle(const float& newAngle) {
  // Written as a negated equality so that a NaN on either side counts as a change.
  if (!(newAngle == angle)) {
    dirty = static_cast<uint8_t>(dirty | DirtyAngle);
    angle = newAngle;
    sine = std::sin(newAngle);
    cosine = std::cos(newAngle);
  }
}

TPoint<float> CTransform::TransformPoint(const TPoint<float>& local, const CTransform& t) {
  const float a = t.scale.x * local.x;
  const float b = t.scale.y * local.y;
  return TPoint<float>((t.cosine * a - t.sine * b) + t.position.x,
                       (t.sine * a + t.cosine * b) + t.position.y);
}

// Needs non-zero scale components, and a sine and cosine of one angle, since swapping the sine's
// sign undoes a rotation only then.
TPoint<float> CTransform::InverseTransformPoint(const TPoint<float>& screen, const CTransform& t) {
  const float dx = screen.x - t.position.x;
  const float dy = screen.y - t.position.y;
  return TPoint<float>((t.cosine * dx + t.sine * dy) / t.scale.x,
                       (t.cosine * dy - t.sine * dx) / t.scale.y);
}

}  // namespace ZQ
