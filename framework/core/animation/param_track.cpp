/*
 * Creates the empty key lists for the keyframed properties, all through one template that wraps a
 * new list in a holder. Despite the function names, the results are bare key lists and not
 * TParamTrack evaluators; a track takes such a list through SetKeys, which shares it instead of
 * copying the keys.
 */
#include "framework/core/animation/param_track.h"

namespace ZQ {

namespace {
template <class L>
THolder<L> NewList() {
  return THolder<L>(new L());
}
}  // namespace

THolder<CBlendKeys> CreateBlendTrack() { return NewList<CBlendKeys>(); }
THolder<CColorKeys> CreateColorTrack() { return NewList<CColorKeys>(); }
THolder<COffsetKeys> CreateOffsetTrack() { return NewList<COffsetKeys>(); }
THolder<CHotspotKeys> CreateHotspotTrack() { return NewList<CHotspotKeys>(); }
THolder<CIDResourceKeys> CreateIDResourceTrack() { return NewList<CIDResourceKeys>(); }
THolder<CLayerKeys> CreateLayerTrack() { return NewList<CLayerKeys>(); }
THolder<COpaqueKeys> CreateOpaqueTrack() { return NewList<COpaqueKeys>(); }
THolder<CRotateKeys> CreateRotateTrack() { return NewList<CRotateKeys>(); }
THolder<CScaleKeys> CreateScaleTrack() { return NewList<CScaleKeys>(); }
THolder<CParticleCommandKeys> CreateParticleCommandTrack() {
  return NewList<CParticleCommandKeys>();
}
THolder<CActionSoundKeys> CreateActionSoundTrack() { return NewList<CActionSoundKeys>(); }

}  // namespace ZQ
