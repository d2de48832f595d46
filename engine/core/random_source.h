// The engine's one seeded random source.
#pragma once

#include <cstdint>
#include <random>

namespace engine::core {

class RandomSource {
 public:
  void seed(uint32_t value) { generator_.seed(value); }
  // Both bounds included; max < min gives min.
  int nextInt(int min, int max);
  // min + (max - min) * u with u uniform in [0, 1]; exactly one draw per call.
  float nextFloat(float min, float max);

 private:
  std::mt19937 generator_;
};

}  // namespace engine::core
