/*
 * Gives a fixed step without reading the counter, or else the counter difference divided by its
 * frequency; start clears the earlier reading, making the next real-clock delta 0, unless restart
 * supplies a new one first.
 */
#include "engine/core/frame_clock.h"

#include <SDL2/SDL_timer.h>

namespace engine::core {

void FrameClock::start(double stepSeconds) {
  step_ = stepSeconds;
  haveLast_ = false;
  delta_ = 0.0f;
}

void FrameClock::restart() {
  last_ = SDL_GetPerformanceCounter();
  haveLast_ = true;
}

float FrameClock::tick() {
  if (step_ > 0.0) {
    delta_ = static_cast<float>(step_);
    return delta_;
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  delta_ = haveLast_ ? static_cast<float>(static_cast<double>(now - last_) /
                                          static_cast<double>(SDL_GetPerformanceFrequency()))
                     : 0.0f;
  last_ = now;
  haveLast_ = true;
  return delta_;
}

}  // namespace engine::core
