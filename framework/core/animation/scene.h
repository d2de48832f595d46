// The per-screen container of animation objects and visible drawables.
#pragma once

#include <string>

#include "framework/core/animation/animation.h"
#include "framework/core/delegates.h"
#include "framework/core/object_model.h"

namespace ZQ {

// Fired with the frame time after the animations are updated.
using CSceneUpdateEvent = TEvent1<const float&>;

class IScene : public CRefCount {
 public:
  virtual void AddAnimation(const THolder<IAnimation>& animation) = 0;
  virtual void AddDrawable(const THolder<IDrawable>& drawable) = 0;
  // Path: module name, a dot, animation-data name. Empty when unknown.
  virtual IAnimationPtr CreateAnimation(const std::string& path) = 0;
  virtual IAnimationPtr CreateAnimationAtXY(const std::string& path, const float& x, const float& y,
                                            const char* part, int loops, const float& delay) = 0;
  virtual IAnimationPtr CreateAnimationAt(const std::string& path, const TPoint<float>& position,
                                          const char* part, int loops, const float& delay) = 0;
  virtual void Render() = 0;
  virtual void SortDrawables() = 0;
  // Every entry that is this animation (queried for id 7).
  virtual void RemoveAnimation(const THolder<IBase>& animation) = 0;
  // Every entry that is this drawable (queried for id 3).
  virtual void RemoveDrawable(const THolder<IBase>& drawable) = 0;
  virtual bool Update(const float& dt) = 0;
  virtual void Clear() = 0;
  virtual void PauseSounds() = 0;
  virtual void ResumeSounds() = 0;
  virtual void StopSounds() = 0;
  virtual void SetActive(bool active) = 0;
  virtual void RequestSort() = 0;
  virtual void SetRenderEnabled(bool enabled) = 0;
  virtual CSceneUpdateEvent& GetUpdateEvent() = 0;
  virtual THolder<CRefCount>& GetHeldObject() = 0;
  virtual const THolder<CRefCount>& GetHeldObject() const = 0;
  virtual void SetHeldObject(const THolder<CRefCount>& object) = 0;
};

// A visible drawable is in its scene's drawable list; these keep it so for
// a drawable that holds its scene in `scene` and its visibility in `visible`.
// Moves the drawable from its scene to `next`.
void MoveDrawableToScene(IDrawable* drawable, THolder<IScene>& scene, const THolder<IScene>& next,
                         bool visible);
// Sets `visible` to `next` and adds the drawable to its scene or removes it;
// false, doing nothing, when it is unchanged.
bool ChangeDrawableVisibility(IDrawable* drawable, const THolder<IScene>& scene, bool& visible,
                              bool next);

}  // namespace ZQ
