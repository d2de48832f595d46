// The transform record: where and how a thing is drawn, with dirty bits that
// say which component changed, and its combination with a host transform.
#pragma once

#include <cstdint>

#include "framework/core/point.h"

namespace ZQ {

// Single precision, as the timings and positions of the data are given.
inline constexpr float kPi = 3.1415927f;

struct CTransform {
  enum DirtyBits : uint8_t {
    DirtyPosition = 0x01,
    DirtyScale = 0x04,
    DirtyLayer = 0x08,
    DirtyAngle = 0x10,
    DirtyOpacity = 0x20,
    DirtyAll = 0xFF,
  };
  enum InheritFlag { InheritPosition = 2, InheritRotation = 4, InheritScale = 5 };

  TPoint<float> position{0.0f, 0.0f};
  int32_t layer = 0;
  float sine = 0.0f;
  float cosine = 1.0f;
  float opacity = 1.0f;
  float angle = 0.0f;
  TPoint<float> scale{1.0f, 1.0f};
  uint8_t dirty = 0;
  // How much of a host's scale is taken on (1 all of it, 0 none).
  float scaleInheritance = 1.0f;
  // Only position (2), rotation (4) and scale (5) are consulted.
  bool inherit[6] = {true, true, true, true, true, true};

  bool InheritsPosition() const { return inherit[InheritPosition]; }
  bool InheritsRotation() const { return inherit[InheritRotation]; }
  bool InheritsScale() const { return inherit[InheritScale]; }

  // Turns this transform, relative to `host`, into an absolute one.
  void Combine(const CTransform& host);
  // The inverse of Combine with the same host. A zero divisor (host opacity,
  // host scale or inheritance term) leaves that value undivided.
  CTransform& MakeRelative(const CTransform& host);
  // Stores the angle with its sine and cosine; an equal angle changes nothing.
  void SetAngle(const float& newAngle);

  // Local point -> screen point: scale, rotate, translate.
  static TPoint<float> TransformPoint(const TPoint<float>& local, const CTransform& t);
  // Screen point -> local point.
  static TPoint<float> InverseTransformPoint(const TPoint<float>& screen, const CTransform& t);
};

}  // namespace ZQ
