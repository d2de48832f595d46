// Interface id 2: the audible members of an animation.
#pragma once

#include "framework/core/object_model.h"

namespace ZQ {

class ISound : public virtual IBase {
 public:
  virtual void Play() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
};

}  // namespace ZQ
