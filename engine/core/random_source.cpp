/*
 * Turns draws of one seeded generator into ranged numbers, so the same seed and order of calls
 * repeat the same sequence with the same standard library.
 */
#include "engine/core/random_source.h"

#include <algorithm>

namespace engine::core {

int RandomSource::nextInt(int min, int max) {
  // Returns without a draw, so such a call leaves the sequence where it was.
  if (max <= min) return min;
  // 64-bit span: INT_MIN..INT_MAX does not fit an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  std::uniform_int_distribution<uint64_t> pick(0, span - 1);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick(generator_)));
}

float RandomSource::nextFloat(float min, float max) {
  const double u = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * u;
  const float lo = std::min(min, max), hi = std::max(min, max);
  // Rounding the double to float can land just past a bound; the clamp also accepts min above max.
  return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace engine::core
