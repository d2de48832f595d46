// A colour as four floats in 0..1 and its packed 32-bit ARGB form.
#pragma once

#include <cmath>

#include "engine/hge.h"

struct hgeColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  hgeColor() = default;
  hgeColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  bool operator==(const hgeColor& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
  bool operator!=(const hgeColor& other) const { return !(*this == other); }
};

namespace hgeColorRGB {

// One channel x 255, truncated toward zero, clamped to 0..255 (NaN counts as 0)
// so that a value out of range cannot spill into a neighbouring channel.
inline DWORD ChannelByte(float value) {
  const float scaled = value * 255.0f;
  if (!(scaled > 0.0f)) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<DWORD>(scaled);
}

inline DWORD GetHWColor(const hgeColor& c) {
  return (ChannelByte(c.a) << 24) + (ChannelByte(c.r) << 16) + (ChannelByte(c.g) << 8) +
         ChannelByte(c.b);
}

}  // namespace hgeColorRGB
