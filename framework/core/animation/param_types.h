// Keyframe keys, shared key lists and segment strategies.
//
// A property's keys follow each other without gaps: key 0 starts at time 0,
// key i at the sum of the spans of the keys before it. Object data and every
// object built from it share one reference-counted key list.
#pragma once

#include <utility>
#include <vector>

#include "framework/core/object_model.h"
#include "framework/core/point.h"
#include "framework/core/render/color.h"

namespace ZQ {

// Property ids of keyframed tracks.
enum EParamType : int {
  PT_Flip = 0,
  PT_IDResource = 1,
  PT_Layer = 2,
  PT_Opaque = 3,
  PT_Rotate = 4,
  PT_Hotspot = 5,
  PT_Offset = 6,
  PT_Skew = 7,
  PT_Scale = 8,
  PT_CommandSubstAnimation = 9,
  PT_ActionSound = 10,
  PT_ParticleCommand = 11,
  PT_Color = 12,
  PT_Blend = 13,
  PT_ParamSound = 14,
};

// Key kinds; any other kind holds its value as well.
enum EKeyKind : int { KK_Hold = 0, KK_Linear = 1 };

// One key: its value, its kind and its span in ms to the next key. For
// CommandSubstAnimation keys the float is the key's absolute time instead.
template <class T, class F, int N>
struct TParam {
  using value_type = T;
  static constexpr int kParam = N;

  T value{};
  int32_t kind = KK_Hold;
  F span{};
};

// A reference-counted container: the count first, then the container.
template <class C>
class CContainerRef : public CRefCount {
 public:
  CContainerRef() = default;
  explicit CContainerRef(C initial) : data(std::move(initial)) {}

  C data;
};

template <class K>
using TKeyList = CContainerRef<std::vector<K>>;

// The segment strategy: writes the value for a time t (ms since the start
// of the segment, or since the start of a motion for the curves).
template <class V>
class DoBaseStrategy : public CRefCount {
 public:
  virtual void Calc(V& out, const float& t) = 0;
};

// Leaves the value copied from the key as it is.
template <class V>
class DoNothing final : public DoBaseStrategy<V> {
 public:
  void Calc(V&, const float&) override {}
};

// Value blending, one overload per value family.
inline int Lerp(const int& from, const int& to, float u) {
  // At least double precision, truncated toward zero.
  const double du = u;
  return static_cast<int>((1.0 - du) * static_cast<double>(from) + du * static_cast<double>(to));
}
inline float Lerp(const float& from, const float& to, float u) {
  return (1.0f - u) * from + u * to;
}
inline TPoint<float> Lerp(const TPoint<float>& from, const TPoint<float>& to, float u) {
  return TPoint<float>(Lerp(from.x, to.x, u), Lerp(from.y, to.y, u));
}
inline TPoint<int> Lerp(const TPoint<int>& from, const TPoint<int>& to, float u) {
  return TPoint<int>(Lerp(from.x, to.x, u), Lerp(from.y, to.y, u));
}

// Each channel (1 - u) x from + u x to, each product rounded to float.
hgeColor LerpColor(const hgeColor& from, const hgeColor& to, float u);
inline hgeColor Lerp(const hgeColor& from, const hgeColor& to, float u) {
  return LerpColor(from, to, u);
}

// Alpha from the top byte, then red, green, blue, each divided by 255.
hgeColor ColorFromARGB(DWORD argb);

// Blends linearly from one key's value to the next key's over the first
// key's span (1 ms when that span is exactly 0), clamped above, not below.
template <class K>
class DoLine final : public DoBaseStrategy<typename K::value_type> {
 public:
  using V = typename K::value_type;

  DoLine(const K& from, const K& to)
      : m_from(from), m_to(to), m_duration(from.span == 0.0f ? 1.0f : from.span) {}

  void Calc(V& out, const float& t) override {
    float u = t / m_duration;
    if (m_clamp && u > 1.0f) u = 1.0f;
    out = Lerp(m_from.value, m_to.value, u);
  }

 private:
  K m_from;
  K m_to;
  float m_duration;
  bool m_clamp = true;
};

}  // namespace ZQ
