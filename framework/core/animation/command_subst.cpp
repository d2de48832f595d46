/*
 * Creates an empty, counted list of command keys for the caller to fill.
 */
#include "framework/core/animation/command_subst.h"

namespace ZQ {

THolder<CCommandSubstKeys> CreateCommandSubstAnimationTrack() {
  return THolder<CCommandSubstKeys>(new CCommandSubstKeys());
}

}  // namespace ZQ
