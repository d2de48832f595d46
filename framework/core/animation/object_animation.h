// The interfaces of the objects an animation object drives: every such
// object (IObjectAnimation), the drawable ones (IDrawable), those that host
// substituted animations (ISubstitutedContainer), and the access to the
// tracks that make up an object's transform (IPropertiesTransform).
#pragma once

#include <string>

#include "framework/core/animation/param_track.h"
#include "framework/core/animation/rect.h"
#include "framework/core/animation/transform.h"
#include "framework/core/object_model.h"

namespace ZQ {

class IAnimation;
class IScene;
class IObjectData;

using IAnimationPtr = TSmartIPtr<IAnimation, IID_IAnimation>;

// Interface id 1.
class IObjectAnimation : public virtual IBase {
 public:
  virtual bool IsActive() const = 0;
  // The name of its object data inside its animation.
  virtual const std::string& GetName() const = 0;
  virtual THolder<IObjectData> GetObjectData() const = 0;
  virtual IAnimationPtr GetAnimation() const = 0;
  virtual void Init(const THolder<IObjectData>& data) = 0;
  // Moves the object to another animation object (queried for id 7).
  virtual void SetAnimation(const THolder<IBase>& animation) = 0;
  // Drops its animation, leaves its scene and drops what it hosts.
  virtual void Detach() = 0;
  virtual void SetActive(bool active) = 0;
  // Per-frame step; dt in milliseconds.
  virtual bool Update(const float& dt) = 0;
};

// Interface id 3: what a scene sorts and draws.
class IDrawable : public virtual IBase {
 public:
  virtual void Detach() = 0;
  virtual void Render() = 0;
  virtual int GetLayer() const = 0;
  virtual CRect GetBoundingRect() = 0;
  virtual THolder<IScene> GetScene() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void SetScene(const THolder<IScene>& scene) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// Interface id 4: a drawable hosting animations that follow its transform.
class ISubstitutedContainer : public virtual IBase {
 public:
  virtual IAnimationPtr CreateSubstAnimation(const std::string& module,
                                             const std::string& name) = 0;
  // Module and name joined by ".".
  virtual IAnimationPtr CreateSubstAnimationByPath(const std::string& path) = 0;
  virtual void Detach() = 0;
  virtual IAnimationPtr GetSubstAnimation(int index) const = 0;
  virtual IAnimationPtr GetSubstAnimationByName(const std::string& name) const = 0;
  virtual const CTransform& GetHostTransform() const = 0;
  virtual bool RemoveSubstAnimation(const std::string& name) = 0;
};

// Skew has no keys and no track; its getter always gives null.
struct CSkewTrack;

// The tracks an object's transform is built from; null where the object has
// no such track. Reached by a direct conversion, not by a query.
class IPropertiesTransform {
 public:
  virtual const COffsetTrack* GetOffsetTrack() const = 0;
  virtual COffsetTrack* GetOffsetTrack() = 0;
  virtual const CHotspotTrack* GetHotspotTrack() const = 0;
  virtual CHotspotTrack* GetHotspotTrack() = 0;
  virtual const CSkewTrack* GetSkewTrack() const = 0;
  virtual CSkewTrack* GetSkewTrack() = 0;
  virtual const CLayerTrack* GetLayerTrack() const = 0;
  virtual CLayerTrack* GetLayerTrack() = 0;
  virtual const COpaqueTrack* GetOpaqueTrack() const = 0;
  virtual COpaqueTrack* GetOpaqueTrack() = 0;
  virtual const CRotateTrack* GetRotateTrack() const = 0;
  virtual CRotateTrack* GetRotateTrack() = 0;
  virtual const CScaleTrack* GetScaleTrack() const = 0;
  virtual CScaleTrack* GetScaleTrack() = 0;

 protected:
  ~IPropertiesTransform() = default;
};

}  // namespace ZQ
