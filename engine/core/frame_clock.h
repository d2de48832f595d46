// The frame time: a fixed step, or the real clock with suspended time left out.
#pragma once

#include <cstdint>

namespace engine::core {

class FrameClock {
 public:
  // stepSeconds > 0: every frame lasts exactly that long.
  void start(double stepSeconds);
  // Forgets the previous frame: the next delta counts from now (after a
  // suspension, so that the time away is not counted).
  void restart();
  // Called once per frame; gives the seconds since the previous call, 0 in
  // the first frame of the real clock.
  float tick();
  float delta() const { return delta_; }

 private:
  double step_ = 0.0;
  bool haveLast_ = false;
  uint64_t last_ = 0;
  float delta_ = 0.0f;
};

}  // namespace engine::core
