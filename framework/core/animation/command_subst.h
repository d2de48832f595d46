// Command keys: at a time on the animation's timeline, a substituted
// animation of the drawable plays one of its named parts.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/animation/param_track.h"

namespace ZQ {

struct CCommandSubst {
  // The substituted animation to command; empty in a default value.
  IAnimationPtr target;
  std::string part;
};

// The float of a command key is its absolute time, not a span.
using CCommandSubstKey = TKey<CCommandSubst, PT_CommandSubstAnimation>;
using CCommandSubstKeys = TKeyList<CCommandSubstKey>;
using CCommandSubstTrack = TParamTrack<CCommandSubst, PT_CommandSubstAnimation>;

THolder<CCommandSubstKeys> CreateCommandSubstAnimationTrack();

}  // namespace ZQ
