// What the sell yard's objects ask of the animations they wait on.
#pragma once

#include "framework/core/animation/animation.h"

// A missing animation (the resource system has logged it) counts as
// stopped, so nothing waits on it for ever.
inline bool HasStopped(const ZQ::IAnimationPtr& animation) {
  return !animation || animation->IsStopped();
}
