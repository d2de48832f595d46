/*
 * Blends two colours channel by channel, alpha included, and unpacks a packed 32-bit colour into
 * float channels. The blend factor is not clamped here, so a u outside 0 to 1 extrapolates.
 */
#include "framework/core/animation/param_types.h"

namespace ZQ {

hgeColor LerpColor(const hgeColor& from, const hgeColor& to, float u) {
  const float v = 1.0f - u;
  auto channel = [&](float a, float b) {
    const float first = v * a;
    const float second = u * b;
    return first + second;
  };
  return hgeColor(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
                  channel(from.a, to.a));
}

// 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255, about 0.502.
hgeColor ColorFromARGB(DWORD argb) {
  return hgeColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                  static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(argb & 0xFF) / 255.0f,
                  static_cast<float>((argb >> 24) & 0xFF) / 255.0f);
}

}  // namespace ZQ
