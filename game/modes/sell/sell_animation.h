// What the sell yard's objects ask of the animations they wait on and of the
// drawables that host other animations.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/object_animation.h"

// A missing animation (the resource system has logged it) counts as
// stopped, so nothing waits on it for ever.
inline bool HasStopped(const ZQ::IAnimationPtr& animation) {
  return !animation || animation->IsStopped();
}

using CSubstContainerPtr = ZQ::TSmartIPtr<ZQ::ISubstitutedContainer, ZQ::IID_ISubstitutedContainer>;

// The drawable of that name in the animation, as the host of other
// animations; empty when either is missing.
inline CSubstContainerPtr FindHost(const ZQ::IAnimationPtr& animation, const std::string& object) {
  if (!animation) return {};
  return CSubstContainerPtr(animation->FindObject(object));
}

// The first animation that drawable hosts; empty when there is none.
inline ZQ::IAnimationPtr HostedBy(const ZQ::IAnimationPtr& animation, const std::string& object) {
  const CSubstContainerPtr host = FindHost(animation, object);
  return host ? host->GetSubstAnimation(0) : ZQ::IAnimationPtr();
}
