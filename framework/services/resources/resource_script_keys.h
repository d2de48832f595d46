// How the resource script's keyframe calls become keys.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/hge.h"
#include "framework/core/animation/param_track.h"

namespace ZQ::HGENS {

// A hold key equal to the track's last key adds nothing but time: while the
// track has at least two keys, the last one goes and its span is added to
// the key before it. The new key is appended in every case.
template <class K>
void MergeRedundantKey(std::vector<K>& keys, const K& key) {
  if (keys.size() >= 2 && key.kind == KK_Hold && !ValueDiffers(keys.back().value, key.value)) {
    const float span = keys.back().span;
    keys.pop_back();
    keys.back().span += span;
  }
  keys.push_back(key);
}

// Script units to stored values.
inline float OpacityFromScript(int opacity) { return static_cast<float>(opacity / 255.0); }
inline float RadiansFromDegrees(float degrees) {
  return static_cast<float>(degrees / 180.0 * 3.1415927410125732);
}
inline float FactorFromPercent(int percent) { return static_cast<float>(percent / 100.0); }
inline hgeColor ColorFromScript(int alpha, int red, int green, int blue) {
  const uint32_t packed = ((static_cast<uint32_t>(alpha) * 256 + static_cast<uint32_t>(red)) * 256 +
                           static_cast<uint32_t>(green)) *
                              256 +
                          static_cast<uint32_t>(blue);
  return ColorFromARGB(packed);
}

}  // namespace ZQ::HGENS
