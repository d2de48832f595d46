// A screen effect: what the game manager's effect layer lets draw over the
// top screen in each frame (the plain frame, the cross-fade between screens).
// The layer itself is framework/services/show_effect.h.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ::HGENS {

class IGfxEffect : public CRefCount {
 public:
  virtual void BeginFrame() = 0;
  virtual void EndFrame() = 0;
  virtual bool IsFinished() = 0;
  virtual void Update(const float& dt) = 0;
  // The window is active again (focus gained, a move or resize ended); the
  // layer passes it on to the effect it holds.
  virtual void OnWindowActive() = 0;
};

}  // namespace ZQ::HGENS
