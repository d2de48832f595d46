// The data animation objects are built from: animation data with named play
// ranges and object data (one template per drawable, clipping rectangle,
// particle effect or sound, with its keyframe lists). The resource system
// implements these; they are only read after start-up.
#pragma once

#include <string>
#include <vector>

#include "framework/core/animation/param_track.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IAnimation;
class IObjectAnimation;

// A named play range.
class INamedPart : public CRefCount {
 public:
  virtual float GetStart() const = 0;
  virtual float GetEnd() const = 0;
  virtual int GetLoops() const = 0;
  virtual const char* GetName() const = 0;
};

class IObjectData;

class IAnimationData : public CRefCount {
 public:
  virtual THolder<IAnimation> CreateAnimation() = 0;
  virtual const char* GetName() const = 0;
  // Exact, case-sensitive match; empty when none.
  virtual THolder<INamedPart> FindNamedPart(const char* name) const = 0;
  // Empty outside the list.
  virtual THolder<IObjectData> GetObjectData(int index) const = 0;
  virtual int GetObjectDataCount() const = 0;
};

class IObjectData : public CRefCount {
 public:
  // Creates the kind's object, calls its Init with this data and returns it.
  virtual THolder<IObjectAnimation> CreateObject() = 0;
  virtual const std::string& GetName() const = 0;
  virtual THolder<CIDResourceKeys> GetIDResourceTrack() const = 0;
};

// The module and name of an animation a drawable hosts.
class ISubstAnimationDescription : public CRefCount {
 public:
  virtual const std::string& GetModuleName() const = 0;
  virtual const std::string& GetAnimationName() const = 0;
};

// A command key as the script gives it: a time and a path "name" or
// "name.part".
struct CCommandSubstAnimation {
  float time = 0.0f;
  std::string name;
};
using CCommandSubstAnimationList = CContainerRef<std::vector<CCommandSubstAnimation>>;

namespace HGENS {

// One modifier entry, the seven script values in order.
struct CParamModifierData {
  int32_t target = 0;  // 1 angle, 2 x, 3 y
  int32_t mode = 0;    // 1 sine oscillation; others contribute nothing
  int32_t harmonicCount = 0;
  float min = 0.0f;
  float max = 0.0f;
  float periodMin = 0.0f;  // seconds
  float periodMax = 0.0f;
};

}  // namespace HGENS

using CParamModifierList = CContainerRef<std::vector<HGENS::CParamModifierData>>;

class IDrawableObjectData : public IObjectData {
 public:
  // Empty outside the list.
  virtual THolder<ISubstAnimationDescription> GetChild(int index) const = 0;
  virtual int GetChildCount() const = 0;
  virtual THolder<CColorKeys> GetColorTrack() const = 0;
  virtual THolder<CBlendKeys> GetBlendTrack() const = 0;
  virtual THolder<CFlipKeys> GetFlipTrack() const = 0;
  virtual THolder<CHotspotKeys> GetHotspotTrack() const = 0;
  virtual THolder<COffsetKeys> GetOffsetTrack() const = 0;
  virtual THolder<CLayerKeys> GetLayerTrack() const = 0;
  virtual THolder<COpaqueKeys> GetOpaqueTrack() const = 0;
  virtual THolder<CRotateKeys> GetRotateTrack() const = 0;
  virtual THolder<CScaleKeys> GetScaleTrack() const = 0;
  virtual THolder<CParamModifierList> GetParamModifiers() const = 0;
  virtual THolder<CCommandSubstAnimationList> GetCommandSubstTrack() const = 0;
};

class IClippingObjectData : public IObjectData {
 public:
  virtual THolder<COffsetKeys> GetOffsetTrack() const = 0;
  virtual THolder<CLayerKeys> GetLayerTrack() const = 0;
  virtual THolder<CHotspotKeys> GetHotspotTrack() const = 0;
  virtual THolder<CScaleKeys> GetScaleTrack() const = 0;
  virtual THolder<CParamModifierList> GetParamModifiers() const = 0;
};

class IParticleObjectData : public IObjectData {
 public:
  virtual THolder<CBlendKeys> GetBlendTrack() const = 0;
  virtual THolder<COffsetKeys> GetOffsetTrack() const = 0;
  virtual THolder<CLayerKeys> GetLayerTrack() const = 0;
  virtual THolder<COpaqueKeys> GetOpaqueTrack() const = 0;
  virtual THolder<CParticleCommandKeys> GetParticleCommandTrack() const = 0;
  // Sprite-info numbers, keyed like the IDResource track.
  virtual THolder<CIDResourceKeys> GetSpriteIDTrack() const = 0;
  virtual THolder<CParamModifierList> GetParamModifiers() const = 0;
};

}  // namespace ZQ
